// What clicks on the sidebar, the tab strip and the session header do; the pages that draw
// those elements attach these bodies.
#include <algorithm>

#include "app/workspace/workspace_actions.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;

void Workspace::show_session_view(Cx& cx) {
  show_desk_page(0, cx);
}

void Workspace::show_centre_file(std::size_t index, Cx& cx) {
  centre_file_ = index;
  cx.notify();
}

void Workspace::toggle_project_focus(const std::string& path, Cx& cx) {
  side_focused_project_ = window_actions::toggled_project_focus(side_focused_project_, path);
  cx.notify();
}

void Workspace::toggle_synced_sessions(Cx& cx) {
  synced_sessions_open_ = !synced_sessions_open_;
  cx.notify();
}

void Workspace::fetch_synced_session(const std::string& id, Cx& cx) {
  show_notice(0,
              std::string(kestrov_kernel::tr("Đang tải phiên từ tài khoản…",
                                             "Downloading the session from the account…")),
              cx);
  download_synced_session(id, cx);
}

void Workspace::open_previous_session(toolkit::Window&, Cx& cx) {
  if (session_back_list_.empty()) return;
  // Opening a session by its id comes with the session tree; the way back stays as it is.
  show_not_available_yet(cx);
}

void Workspace::open_origin_session(std::uint8_t kind, const std::string& key, toolkit::Window&,
                                    Cx& cx) {
  const auto origin = kestrov_ide_engine::api::engine_kind_from_byte(kind);
  if (!origin) return;
  // The Roverar's sessions open only while its client runs here.
  if (*origin == EngineKind::Harness && harness_start_ != frame::HarnessStart::Ready) return;
  load_session(key, *origin, cx);
}

void Workspace::reveal_in_sidebar(const std::filesystem::path& project, Cx& cx) {
  ui_state_.side_hidden = false;
  ui_state_.side_sort = "project";
  const std::string shown = project.string();
  if (std::ranges::find(ui_state_.expanded, shown) == ui_state_.expanded.end())
    ui_state_.expanded.push_back(shown);
  ui_state_.save();
  cx.notify();
}

void Workspace::open_next_waiting_session(
    const std::vector<window_actions::AttentionEntry>& entries, toolkit::Window& window, Cx& cx) {
  if (auto target = window_actions::attention_pill_target(entries, current_session_))
    open_side_session(*target, window, cx);
}

void Workspace::open_agents_centre_row(EngineKind kind, const std::string& key, toolkit::Window&,
                                       Cx& cx) {
  agents_centre_open_ = false;
  load_session(key, kind, cx);
}

}  // namespace kestrov_ide::workspace
