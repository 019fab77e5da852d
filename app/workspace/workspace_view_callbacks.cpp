#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/workspace/composer/input_updates.h"
#include "app/workspace/editor_files/editor_paths.h"
#include "app/workspace/timeline_list/shown_session.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

namespace {

// How long the desk keeps showing the session left while the new one loads.
constexpr auto HANDOFF_TIME = std::chrono::milliseconds(400);

}  // namespace

std::optional<std::string> Workspace::shown_session_state() const {
  // A draft tab that started a session shows it.
  std::optional<std::string> bound;
  if (const tabs::SessionTab* tab = session_tabs_.active(); tab && !tab->session)
    bound = session_tabs_.bound_key(tab->id);
  return timeline_list::shown_session(
      {.current = current_session_,
       .previous = handoff_session_,
       .current_loading = current_session_ && loading_sessions_.contains(*current_session_),
       .draft_bound = bound,
       .is_open = [&](std::string_view key) { return sessions_.contains(std::string(key)); }});
}

void Workspace::start_session_handoff(std::string previous, Cx& cx) {
  handoff_session_ = std::move(previous);
  handoff_task_ = cx.spawn([](toolkit::WeakEntity<Workspace> self,
                              toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    co_await acx.timer(HANDOFF_TIME);
    (void)self.update(acx, [](Workspace& ws, Cx& cx) {
      ws.handoff_session_.reset();
      cx.notify();
    });
  });
}

Workspace::FileLinkOpener Workspace::update_with_resolved_path(
    std::filesystem::path folder, toolkit::WeakEntity<Workspace> self) {
  return [folder = std::move(folder), self](const std::filesystem::path& path,
                                            std::optional<widgets::TextPosition> position,
                                            toolkit::Window& window, toolkit::App& app) {
    const std::optional<std::filesystem::path> inside =
        editor_files::resolve_under_folder(folder, path);
    if (!inside) return false;
    return self
        .update(app, [&](Workspace& ws, Cx& cx) { ws.open_file_at(*inside, position, window, cx); })
        .has_value();
  };
}

kestrov_kernel::Result<void, std::string> Workspace::update_with_event_strings(
    toolkit::WeakEntity<Workspace> self, std::string plugin, std::string action,
    std::optional<std::string> argument, toolkit::App& app) {
  if (!self.update(
          app, [&](Workspace& ws, Cx& cx) { ws.run_plugin_action(plugin, action, argument, cx); }))
    return std::unexpected(std::string("entity released"));
  return {};
}

void Workspace::open_session(const std::string& key, Cx& cx) {
  const auto kind = session_kinds_.find(key);
  load_session(key, kind == session_kinds_.end() ? engine_kind_ : kind->second, cx);
}

void Workspace::run_plugin_action(const std::string&, const std::string&,
                                  const std::optional<std::string>&, Cx& cx) {
  show_not_available_yet(cx);
}

void Workspace::finish_review_reload(Cx& cx) {
  review_reload_task_.reset();
  cx.notify();
}

void Workspace::implement_plan(toolkit::Window& window, Cx& cx) {
  if (current_session_)
    if (const SessionState* session = session_state(*current_session_);
        session && session->timeline.running_turn())
      return;
  set_session_mode(settings::SessionMode::Auto, cx);
  composer_input_.update(cx, [](widgets::InputState& input, composer::InputCx& icx) {
    composer::fill_implement_plan_prompt(input, icx);
  });
  submit_composer(window, cx);
}

bool Workspace::close_previous_quick_ask(std::optional<toolkit::WindowId> previous,
                                         toolkit::App& app) {
  if (!previous) return false;
  // A window the user closed already has nothing left to close.
  return toolkit::AnyWindowHandle(*previous)
      .update(app, [](toolkit::Window& window, toolkit::App&) { window.remove_window(); })
      .has_value();
}

}  // namespace kestrov_ide::workspace
