// The window's layout operations: where the workbench stands and what the frame shows
// around the chat. The decisions are the frame's (frame/workbench_moves.h); here they
// are applied to the window's state, saved and redrawn.

#include <boost/asio/awaitable.hpp>

#include <utility>

#include "app/workspace/frame/perf_overlay.h"
#include "app/workspace/frame/workbench_moves.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace {

namespace {

using kestrov_ide_engine::api::EngineKind;

void apply(const frame::LayoutChange& change, settings::PersistedUiState& state, bool& forced) {
  state.right_hidden = change.right_hidden;
  forced = change.workbench_forced;
  if (change.save_state) state.save();
}

}  // namespace

frame::WorkbenchView Workspace::workbench_view() const {
  return frame::WorkbenchView{
      .desk_page = desk_page_,
      .desk_split = desk_split_,
      .editor_file_open = centre_file_.has_value(),
      .chat_engine = engine_kind_ == EngineKind::Chat,
      .project_open = current_folder_.has_value(),
      .terminal_shown = terminal_shown_,
      .terminal_docked_bottom = ui_state_.terminal_dock == "bottom",
      .preview_docked = preview_docked_,
      .right_hidden = ui_state_.right_hidden,
      .workbench_forced = workbench_forced_,
      .widths = {.side_width = ui_state_.side_width,
                 .side_hidden = ui_state_.side_hidden,
                 .right_split_width = ui_state_.right_split_width},
  };
}

frame::WorkbenchFit Workspace::workbench_fits_beside_chat(float window_width) const {
  return frame::workbench_fits_beside_chat(workbench_view(), window_width);
}

void Workspace::toggle_workbench(toolkit::Window& window, Cx& cx) {
  apply(frame::toggle_workbench(workbench_view(), window.size().width), ui_state_,
        workbench_forced_);
  cx.notify();
}

void Workspace::fit_workbench_to_window(toolkit::Window& window, Cx& cx) {
  toggle_workbench(window, cx);
}

void Workspace::open_workbench_tab(frame::WorkbenchTab tab, toolkit::Window& window, Cx& cx) {
  set_workbench_tab(tab);
  prepare_workbench_tab(tab, window, cx);
  apply(frame::show_workbench(workbench_view(), window.size().width), ui_state_, workbench_forced_);
  cx.notify();
}

void Workspace::toggle_workbench_tab(frame::WorkbenchTab tab, toolkit::Window& window, Cx& cx) {
  if (frame::tab_toggle_folds(workbench_view(), window.size().width, current_workbench_tab_, tab)) {
    toggle_workbench(window, cx);
    return;
  }
  open_workbench_tab(tab, window, cx);
}

void Workspace::recheck_chat_width(toolkit::Window& window, Cx& cx) {
  apply(frame::show_workbench(workbench_view(), window.size().width), ui_state_, workbench_forced_);
  cx.notify();
}

void Workspace::set_workbench_tab(frame::WorkbenchTab tab) {
  current_workbench_tab_ = tab;
  if (tab == frame::WorkbenchTab::Overview) return;
  const std::string_view name = frame::workbench_tab_name(tab);
  if (ui_state_.workbench_tab == name) return;
  ui_state_.workbench_tab = std::string(name);
  ui_state_.save();
}

void Workspace::prepare_workbench_tab(frame::WorkbenchTab, toolkit::Window&, Cx&) {}

void Workspace::prepare_desk(toolkit::Window& window, Cx& cx) {
  sync_desk_inputs(window, cx);
}

std::size_t Workspace::running_turns() const {
  std::size_t running = 0;
  for (const auto& [key, session] : sessions_)
    if (session.timeline.running_turn()) ++running;
  return running;
}

void Workspace::show_notice(std::uint8_t kind, std::string text, Cx& cx) {
  notice_ = Notice{kind, std::move(text)};
  // One timer per notice: a new notice drops the old one's, so an idle window wakes once.
  notice_expiry_ = cx.spawn([shown = *notice_, after = widgets::theme(cx.app()).notice_duration](
                                toolkit::WeakEntity<Workspace> self,
                                toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    co_await acx.timer(after);
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      if (ws.notice_ != shown) return;
      ws.notice_.reset();
      cx.notify();
    });
  });
  cx.notify();
}

void Workspace::set_perf_overlay_open(bool open, toolkit::Window& window, Cx& cx) {
  if (!perf_overlay_) perf_overlay_ = std::make_shared<frame::PerfOverlayState>();
  if (perf_overlay_->open == open) return;
  perf_overlay_->open = open;
  perf_overlay_->latest.reset();
  perf_overlay_task_ = open ? frame::perf_overlay_task(cx.app(), window.handle(), perf_overlay_)
                            : kestrov_kernel::Task<void>();
  cx.notify();
}

}  // namespace kestrov_ide::workspace
