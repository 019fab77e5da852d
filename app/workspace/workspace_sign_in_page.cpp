#include "app/kit/brand_mark.h"
#include "app/kit/btn.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/builders/sign_in_elements.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

using kestrov_kernel::tr;
using toolkit::px;

// The page that stands for the session while Chat AI is chosen and not signed in: it says
// what one sign-in gives and leads to the agent, which needs none here. The browser
// sign-in of Chat AI comes with its client.
toolkit::AnyElement Workspace::render_sign_in_page(toolkit::Window&, Cx& cx) {
  const toolkit::App& app = cx.app();
  toolkit::Div& points = toolkit::div()
                             .flex()
                             .flex_col()
                             .gap(px(10))
                             .padding(px(16))
                             .rounded(px(12))
                             .border(1)
                             .border_color(kit::palette_color(app, kit::entry::TINT_GREY))
                             .bg(kit::palette_color(app, kit::entry::SURFACE));
  for (const builders::FeatureLine& line : builders::sign_in_feature_lines())
    points.child(builders::sign_in_feature_line(app, line.icon_path, line.text));

  toolkit::Div& column =
      toolkit::div()
          .flex()
          .flex_col()
          .w(px(420))
          .gap(px(20))
          .child(toolkit::div()
                     .flex()
                     .flex_col()
                     .items_center()
                     .gap(px(14))
                     .child(kit::brand_mark(52, app))
                     .child(toolkit::div()
                                .text_size(px(22))
                                .font_weight(600)
                                .text_color(kit::palette_color(app, kit::entry::TEXT))
                                .child(tr("Đăng nhập KESTROV", "Sign in to KESTROV")))
                     .child(toolkit::div()
                                .text_size(px(14))
                                .text_center()
                                .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                                .child(tr("Chỉ cần đăng nhập một lần để dùng cả Agent và Chat AI "
                                          "trên máy tính này.",
                                          "Sign in once to use both Agent and Chat AI on this "
                                          "computer."))))
          .child(points)
          .child(kit::Btn::create("use-core")
                     .variant(kit::BtnVariant::Secondary)
                     .size(kit::BtnSize::Large)
                     .icon(toolkit::svg("icons/bot.svg"))
                     .label(tr("Dùng KESTROV Agent trong một dự án",
                               "Use the KESTROV agent in a project"))
                     .on_click(cx.listener(
                         [](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
                           ws.switch_engine(kestrov_ide_engine::api::EngineKind::Core, cx);
                         }))
                     .w_full()
                     .h(px(40)));
  return toolkit::div()
      .id("chat-sign-in")
      .flex()
      .flex_col()
      .flex_1()
      .items_center()
      .justify_center()
      .overflow_scroll()
      .padding_y(px(32))
      .padding_x(px(24))
      .child(column);
}

}  // namespace kestrov_ide::workspace
