#include "app/workspace/entries/engine_signature.h"

#include "app/kit/brand_mark.h"
#include "app/kit/logos/model_logo.h"
#include "app/kit/palette.h"
#include "app/workspace/composer/chip_texts.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

toolkit::Div& muted_text(std::string text, bool dark) {
  return toolkit::div()
      .flex_none()
      .text_size(px(12.5f))
      .text_color(kit::rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D))
      .child(std::move(text));
}

}  // namespace

toolkit::Div& render_engine_signature(const std::optional<SignatureModel>& model,
                                      const std::optional<std::string>& effort,
                                      const toolkit::App& app) {
  const bool dark = widgets::is_dark(app);
  toolkit::Div& row = toolkit::div()
                          .flex()
                          .flex_row()
                          .items_center()
                          .gap(px(8))
                          .child(kit::brand_mark(18, app))
                          .child(toolkit::div()
                                     .flex_none()
                                     .text_size(px(13))
                                     .font_weight(600)
                                     .text_color(kit::rgb_to_hsla(dark ? 0xF4F4F6 : 0x09090B))
                                     .child("KESTROV"));
  if (model)
    row.child(toolkit::div()
                  .flex()
                  .flex_row()
                  .items_center()
                  .gap(px(5))
                  .min_w(px(0))
                  .child(kit::model_logo(model->logo_key, 14, app))
                  .child(muted_text(model->name, dark)));
  if (effort && !effort->empty())
    row.child(muted_text("·", dark)).child(muted_text(composer::effort_label(effort), dark));
  return row;
}

}  // namespace kestrov_ide::workspace::entries
