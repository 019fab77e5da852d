#include "app/kit/brand_mark.h"

#include <string_view>

#include "app/kit/palette.h"
#include "toolkit/element/leaf_elements.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

constexpr std::uint32_t TILE = 0x0E1411;
constexpr std::uint32_t TILE_BORDER_DARK = 0x30323A;
constexpr std::uint32_t ARMS = 0xE8F2EA;
constexpr std::uint32_t CURSOR = 0x3DFF8A;

// A layer covering the whole tile, its shape filled with `color`.
toolkit::Svg& layer(std::string_view asset, std::uint32_t color) {
  return toolkit::svg(asset).absolute().inset(px(0)).size_full().text_color(rgb_to_hsla(color));
}

}  // namespace

toolkit::Div& brand_mark(float size, const toolkit::App& app) {
  const bool dark = theme_is_dark(app);
  return toolkit::div()
      .flex_none()
      .relative()
      .size(px(size))
      .rounded(px(size * 14 / 64))
      .bg(rgb_to_hsla(TILE))
      .when(dark,
            [](toolkit::Div& tile) { tile.border(1).border_color(rgb_to_hsla(TILE_BORDER_DARK)); })
      .child(layer("brand/arms.svg", ARMS))
      .child(layer("brand/cursor.svg", CURSOR));
}

}  // namespace kestrov_ide::kit
