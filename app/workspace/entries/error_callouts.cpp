#include "app/workspace/entries/error_callouts.h"
#include "app/workspace/entries/shared_builders.h"

#include "app/kit/callout.h"
#include "app/workspace/entries/error_diagnosis.h"
#include "app/workspace/sign_in/sign_in_errors.h"
#include "kernel/bilingual.h"
#include "toolkit/element/element.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

using toolkit::px;

toolkit::Div& error_callout(std::string_view message, kit::Tone tone, const TimelineEntry& entry,
                            const EntryContext& ctx) {
  return toolkit::div().flex().flex_col().gap(px(8)).child(
      kit::callout(message, tone, ctx.app).child(render_error_actions(entry, ctx)));
}

toolkit::Div& sign_in_row(std::string row_id, const EntryContext& ctx) {
  const toolkit::Hsla accent = entry_accent_color(ctx.app);
  auto start_sign_in = ctx.actions.start_sign_in;
  return toolkit::div().flex().flex_row().child(
      toolkit::div()
          .id(std::string_view(row_id))
          .flex()
          .flex_row()
          .items_center()
          .gap(px(6))
          .cursor_pointer()
          .text_color(accent)
          .text_size(px(13))
          .child(toolkit::div().size(px(14)).child(widgets::svg_icon("user")))
          .child(kestrov_kernel::tr("Đăng nhập bằng trình duyệt", "Sign in with browser"))
          .on_click(
              [start_sign_in](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
                if (start_sign_in) start_sign_in(app);
              }));
}

bool offers_sign_in(std::string_view error, const EntryContext& ctx) {
  return sign_in::is_sign_in_error(error) && ctx.sign_in != SignInStage::SigningIn;
}

}  // namespace kestrov_ide::workspace::entries
