#include "app/kit/btn.h"
#include "app/kit/cards.h"
#include "app/workspace/banners/harness_onboarding.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

toolkit::AnyElement Workspace::render_harness_onboarding(toolkit::Window& window, Cx& cx) {
  return banners::harness_onboarding(render_harness_banner(window, cx), cx.app());
}

toolkit::AnyElement Workspace::render_harness_banner(toolkit::Window&, Cx& cx) {
  using kestrov_kernel::tr;
  // Installing, starting and switching the Roverar come with its own settings; until then
  // the section only offers the set-up.
  return kit::card(cx.app())
      .id("harness-banner")
      .flex()
      .flex_col()
      .items_center()
      .padding(toolkit::px(16))
      .child(
          kit::Btn::create("harness-setup")
              .variant(kit::BtnVariant::Primary)
              .label(tr("Cài đặt Roverar", "Set up Roverar"))
              .on_click(cx.listener([](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                       Cx& cx) { ws.show_not_available_yet(cx); })));
}

}  // namespace kestrov_ide::workspace
