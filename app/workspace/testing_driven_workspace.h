#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/testing_workspace.h"
#include "toolkit/window/window.h"
#include "widgets/testing_typing.h"

// The main window as a user drives it against the scripted core: keys typed into the focused
// composer, clicks on elements by id, and looks at what the window drew.
namespace kestrov_ide::workspace::testing {

// A fake-core step that sends the notification `method` with `params` (JSON text).
inline std::string notify(std::string_view method, std::string_view params) {
  return std::string(R"({"send": {"method": ")") + std::string(method) + R"(", "params": )" +
         std::string(params) + "}}";
}

class DrivenWorkspaceTest : public ProjectWorkspaceTest {
 protected:
  // Starts the core with `steps` after its handshake, opens the window on the project with
  // the composer focused, and waits until the core runs.
  void open(std::vector<std::string> steps) {
    steps.insert(steps.begin(), HANDSHAKE);
    make_core(steps);
    open_window(start_in(project()));
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.engine_kind_ = kestrov_ide_engine::api::EngineKind::Core;
      ws.current_folder_ = project();
      window.focus(ws.composer_input_.read(cx).focus_handle());
      cx.notify();
    });
    ASSERT_TRUE(app_.run_until([&] {
      return with([](Workspace& ws, Workspace::Cx&) {
        return ws.core_status_ &&
               ws.core_status_->get_if<kestrov_ide_engine::api::CoreStatus::Running>() != nullptr;
      });
    }));
    settle();
  }
  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  void play(std::string_view steps) {
    widgets::play_steps(app_, *handle_, steps);
    settle();
  }
  std::optional<toolkit::ElementRecord> element_of(const toolkit::ElementId& id) {
    return with([&](Workspace&, toolkit::Window& window,
                    Workspace::Cx&) -> std::optional<toolkit::ElementRecord> {
      const toolkit::ElementRecord* found = window.find_element(id);
      if (!found) return std::nullopt;
      return *found;
    });
  }
  std::optional<toolkit::Bounds> bounds_of(const toolkit::ElementId& id) {
    auto found = element_of(id);
    if (!found) return std::nullopt;
    return found->bounds;
  }
  void click(const toolkit::ElementId& id) {
    auto box = bounds_of(id);
    ASSERT_TRUE(box) << id.name;
    app_.simulate_click(
        *handle_, {box->origin.x + box->size.width / 2, box->origin.y + box->size.height / 2});
    settle();
  }
  // The turn the current session runs, none when it runs none or there is no session.
  std::optional<std::string> running_turn() {
    return with([](Workspace& ws, Workspace::Cx&) -> std::optional<std::string> {
      if (!ws.current_session_ || !ws.sessions_.contains(*ws.current_session_)) return std::nullopt;
      return ws.sessions_.at(*ws.current_session_).timeline.running_turn();
    });
  }
  std::string composer() {
    return with([](Workspace& ws, Workspace::Cx& cx) { return ws.composer_text(cx); });
  }
};

}  // namespace kestrov_ide::workspace::testing
