// The session header. Until its full bar comes it holds the chapters button alone, shown
// once the session has enough chapters to be worth a list.
#include "app/kit/btn.h"
#include "app/workspace/guides/chapter_rows.h"
#include "app/workspace/guides/turn_rail.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

toolkit::AnyElement Workspace::render_session_hud(toolkit::Window&, Cx& cx) {
  const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  if (!session || guides::chapter_count(session->timeline.entries()) < guides::MIN_GUIDE_PROMPTS)
    return {};
  return toolkit::AnyElement(
      toolkit::div()
          .flex()
          .flex_row()
          .justify_end()
          .padding_x(toolkit::px(12))
          .child(kit::Btn::create("hud-chapters")
                     .size(kit::BtnSize::Small)
                     .variant(kit::BtnVariant::Ghost)
                     .icon(toolkit::svg("icons/table-of-contents.svg"))
                     .tooltip(kestrov_kernel::tr("Mục lục phiên", "Session chapters"))
                     .selected(view_toggles_.chapters_open)
                     .on_click([self = cx.weak_entity()](const toolkit::ClickEvent&,
                                                         toolkit::Window&, toolkit::App& app) {
                       (void)self.update(app, [](Workspace& ws, Cx& cx) {
                         ws.view_toggles_.chapters_open = !ws.view_toggles_.chapters_open;
                         cx.notify();
                       });
                     })));
}

}  // namespace kestrov_ide::workspace
