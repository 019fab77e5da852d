#include <utility>

#include "app/actions/action_table.h"
#include "app/settings/version.h"
#include "app/workspace/editor_files/file_view.h"
#include "app/workspace/frame/perf_overlay.h"
#include "app/workspace/frame/window_frame.h"
#include "app/workspace/frame/workbench_moves.h"
#include "app/workspace/git_jobs/file_diff_view.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_actions.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/window/window.h"
#include "widgets/diff/diff_state.h"

namespace kestrov_ide::workspace {

namespace {

// The regions of the frame, filled by the window's parts. Each stays empty until its
// part comes; the desk is prepared before anything is built.
class WorkspaceSlots final : public frame::FrameSlots {
 public:
  WorkspaceSlots(Workspace& workspace, Workspace::Cx& cx) : workspace_(workspace), cx_(cx) {}

  void prepare_desk(toolkit::Window& window, toolkit::App&) override {
    workspace_.prepare_desk(window, cx_);
  }
  toolkit::AnyElement session_view(toolkit::Window& window, toolkit::App&) override {
    return workspace_.render_session_view(window, cx_);
  }
  toolkit::AnyElement desk_page(toolkit::Window&, toolkit::App&, std::uint8_t page) override {
    if (page == git_jobs::FILE_DIFF_PAGE && workspace_.diff_view_)
      return toolkit::view_element(*workspace_.diff_view_);
    return {};
  }
  toolkit::AnyElement file_view(toolkit::Window&, toolkit::App& app) override {
    const auto& files = workspace_.open_files_;
    const auto centre = workspace_.centre_file_;
    if (!centre || *centre >= files.size()) return {};
    return editor_files::render_file_view(files[*centre], app);
  }
  toolkit::AnyElement perf_overlay(toolkit::Window&, toolkit::App& app) override {
    if (!workspace_.perf_overlay_) return {};
    return frame::render_perf_overlay(*workspace_.perf_overlay_, app);
  }
  toolkit::AnyElement overlay(toolkit::Window& window, toolkit::App&,
                              frame::OverlayLayer layer) override {
    if (layer == frame::OverlayLayer::Palette) return workspace_.render_palette(window, cx_);
    return {};
  }

 private:
  Workspace& workspace_;
  Workspace::Cx& cx_;
};

}  // namespace

toolkit::AnyElement Workspace::render(toolkit::Window& window, Cx& cx) {
  if (perf_overlay_) frame::measure_frame(perf_overlay_, window);
  // A window grown wide enough lets a forced workbench stand beside the chat.
  last_window_width_ = window.size().width;
  workbench_forced_ = frame::settle_workbench_forced(workbench_view(), last_window_width_);

  frame::FrameInputs inputs;
  inputs.layout = workbench_view();
  inputs.desk_overlay = desk_overlay_;
  frame::EngineStatusInputs engine{.kind = engine_kind_,
                                   .harness = harness_start_,
                                   .chat_checking = account_check_running_,
                                   .chat_signed_in = chat_signed_in_,
                                   .chat_browser_wait = chat_browser_wait_};
  if (core_status_) engine.core = *core_status_;
  inputs.status.engine = frame::engine_status_label(engine);
  inputs.status.running_turns = running_turns();
  inputs.status.version = std::string(settings::APP_VERSION);
  if (notice_) {
    inputs.notice_kind = notice_->kind;
    inputs.notice_text = notice_->text;
  }

  frame::FrameHandlers handlers{
      .set_side_width = cx.listener([](Workspace& ws, const float& width, toolkit::Window&, Cx&) {
        ws.ui_state_.side_width = width;
        ws.ui_state_.save();
      }),
      .toggle_workbench =
          cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window,
                         Cx& cx) { ws.toggle_workbench(window, cx); }),
      .dismiss_notice = cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                       Cx&) { ws.notice_.reset(); }),
      .restart_core =
          cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window,
                         Cx& cx) { ws.on_root_action(RestartCore{}, window, cx); }),
  };
  WorkspaceSlots slots(*this, cx);
  toolkit::Div& root = frame::render_frame(inputs, slots, handlers, window, cx.app())
                           .key_context("Workspace")
                           .track_focus(focus_handle_);
  // Each handler updates the window's state itself and redraws when something changed.
  RootViewActions::for_each([&](auto action) {
    using A = decltype(action);
    root.on_action<A>([self = cx.weak_entity()](const A& fired, toolkit::Window& window,
                                                toolkit::App& app) {
      (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.on_root_action(fired, window, cx); });
    });
  });
  return root;
}

}  // namespace kestrov_ide::workspace
