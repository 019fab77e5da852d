#include "app/kit/text_lines.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"

namespace kestrov_ide::kit {

const std::vector<toolkit::FontFeature>& TabularFigures::operator()() const {
  static const std::vector<toolkit::FontFeature> features{{"tnum", 1}};
  return features;
}

toolkit::Div& caption(std::string_view text, const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .text_size(toolkit::px(12.5f))
      .text_color(palette_color(app, entry::MUTED_TEXT))
      .child(text);
}

toolkit::Div& muted_line(std::string_view text, const toolkit::App& app) {
  return caption(text, app).font_features(TABULAR_FIGURES());
}

}  // namespace kestrov_ide::kit
