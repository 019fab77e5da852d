#include <utility>

#include "app/workspace/banners/banner_texts.h"
#include "app/workspace/banners/session_banners.h"
#include "app/workspace/workspace.h"
#include "engine/protocol/models.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace {

using kestrov_ide_engine::api::EngineKind;

}  // namespace

toolkit::AnyElement Workspace::render_session_banners(toolkit::Window&, Cx& cx) {
  const banners::BannersShown shown =
      banners::banners_shown({.kind = engine_kind_,
                              .remote = remote_view_,
                              .remote_banner_hidden = ui_state_.remote_banner_hidden,
                              .has_target = remote_target_.has_value()});
  std::optional<banners::CoreLine> core_line;
  if (shown.core && core_status_) core_line = banners::core_banner_line(*core_status_);
  if (!shown.remote && !shown.control && !core_line) return {};

  const toolkit::App& app = cx.app();
  toolkit::Div& stack = toolkit::div().flex().flex_col().flex_none().w_full();
  if (shown.remote) {
    std::optional<std::size_t> paired;
    if (remote_clients_listed_) paired = remote_clients_.size();
    stack.child(banners::remote_banner(
        banners::remote_control_status_text(paired),
        {.open_page = cx.listener([](Workspace& ws, const toolkit::MouseEvent&, toolkit::Window&,
                                     Cx& cx) { ws.open_remote_control_page(cx); }),
         .turn_off = cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                    Cx& cx) { ws.set_remote_control(false, cx); }),
         .hide = cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx&) {
           ws.hide_remote_banner();
         })},
        app));
  }
  if (shown.control) {
    stack.child(banners::control_banner(
        banners::control_banner_line(*remote_target_),
        cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
          // Another handler may have dropped the computer first: then nothing reloads.
          if (!ws.leave_remote_computer()) return;
          ws.refresh_sessions(false, cx);
          ws.load_models(EngineKind::Core, cx).detach();
        }),
        app));
  }
  if (core_line) {
    stack.child(banners::core_banner(
        *core_line,
        cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
          ws.core_refresh_task_ = ws.spawn_core_refresh(cx);
        }),
        app));
  }
  return stack;
}

void Workspace::open_remote_control_page(Cx& cx) {
  if (remote_view_ >= events::RemoteView::Connecting) refresh_remote_clients(cx);
  // The Remote Control page itself comes with the remote control views.
  show_not_available_yet(cx);
}

void Workspace::hide_remote_banner() {
  ui_state_.remote_banner_hidden = true;
  ui_state_.save();
}

bool Workspace::leave_remote_computer() {
  if (!remote_target_) return false;
  remote_target_.reset();
  (void)end_remote_link();
  // Also while the link was still connecting, nothing of the other computer stays.
  current_session_.reset();
  model_catalogues_.erase(EngineKind::Core);
  attachments_.clear();
  return true;
}

}  // namespace kestrov_ide::workspace
