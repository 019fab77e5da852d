// The session page as a user drives it, against the scripted core: type a prompt and press
// Enter, queue the next one while the turn runs, stop the turn with the Stop button, and
// the queued prompt goes once the stopped turn ended. The core's script checks what it got.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/testing_workspace.h"
#include "engine/core/standard_mapping.h"
#include "kernel/bilingual.h"
#include "kernel/testing_language.h"
#include "toolkit/window/window.h"
#include "widgets/testing_typing.h"

namespace kestrov_ide::workspace::session_page_e2e {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineKind;

std::string notify(std::string_view method, std::string_view params) {
  return std::string(R"({"send": {"method": ")") + std::string(method) + R"(", "params": )" +
         std::string(params) + "}}";
}

class SessionPageEndToEndTest : public testing::ProjectWorkspaceTest {
 protected:
  void open(std::vector<std::string> steps) {
    steps.insert(steps.begin(), testing::HANDSHAKE);
    make_core(steps);
    open_window(start_in(project()));
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.engine_kind_ = EngineKind::Core;
      ws.current_folder_ = project();
      window.focus(ws.composer_input_.read(cx).focus_handle());
      cx.notify();
    });
    ASSERT_TRUE(app_.run_until([&] {
      return with([](Workspace& ws, Workspace::Cx&) {
        return ws.core_status_ && ws.core_status_->get_if<CoreStatus::Running>() != nullptr;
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
  std::optional<toolkit::Bounds> bounds_of(const toolkit::ElementId& id) {
    return with(
        [&](Workspace&, toolkit::Window& window, Workspace::Cx&) -> std::optional<toolkit::Bounds> {
          const toolkit::ElementRecord* found = window.find_element(id);
          if (!found) return std::nullopt;
          return found->bounds;
        });
  }
  void click(const toolkit::ElementId& id) {
    auto box = bounds_of(id);
    ASSERT_TRUE(box) << id.name;
    app_.simulate_click(
        *handle_, {box->origin.x + box->size.width / 2, box->origin.y + box->size.height / 2});
    settle();
  }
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

TEST_F(SessionPageEndToEndTest, SendQueueStopAndTheQueuedPromptGoes) {
  kestrov_kernel::ScopedUiLanguage english(true);
  open({
      R"({"recv": {"method": "thread/start"}, "as": "start"})",
      R"({"answer": "start", "result": {"thread": {"id": "thr-1", "name": "Build", "createdAt": 1, "updatedAt": 2, "status": {"type": "idle"}}, "model": "m1"}})",
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1", "input": [{"type": "text", "text": "fix the build", "text_elements": []}]}}, "as": "turn"})",
      R"({"answer": "turn", "result": {"turn": {"id": "t1"}}})",
      notify("turn/started",
             R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "inProgress"}})"),
      R"({"recv": {"method": "turn/interrupt", "params": {"threadId": "thr-1", "turnId": "t1"}}, "as": "stop"})",
      R"({"answer": "stop", "result": {}})",
      notify(
          "turn/completed",
          R"({"threadId": "thr-1", "turn": {"id": "t1", "items": [], "status": "interrupted"}})"),
      R"({"recv": {"method": "turn/start", "params": {"threadId": "thr-1", "input": [{"type": "text", "text": "then run the tests", "text_elements": []}]}}, "as": "turn2"})",
      R"({"answer": "turn2", "result": {"turn": {"id": "t2"}}})",
      notify("turn/started",
             R"({"threadId": "thr-1", "turn": {"id": "t2", "items": [], "status": "inProgress"}})"),
  });

  // The start view and the composer; Enter sends what was typed.
  EXPECT_TRUE(bounds_of("welcome"));
  play("'fix_the_build enter");
  EXPECT_EQ(composer(), "");
  ASSERT_TRUE(app_.run_until([&] { return running_turn() == "t1"; }));
  settle();
  EXPECT_FALSE(bounds_of("welcome")) << "the session's conversation replaces the start view";

  // While the turn runs, Enter queues: the queue bar shows the prompt, the core gets nothing.
  play("'then_run_the_tests enter");
  EXPECT_EQ(composer(), "");
  ASSERT_TRUE(bounds_of("composer-queue-bar"));

  // Stop interrupts the turn; its end sends the queued prompt.
  click("stop");
  ASSERT_TRUE(app_.run_until([&] { return running_turn() == "t2"; }));
  settle();
  EXPECT_FALSE(bounds_of("composer-queue-bar"));
  EXPECT_TRUE(bounds_of("stop")) << "the second turn runs";
}

}  // namespace
}  // namespace kestrov_ide::workspace::session_page_e2e
