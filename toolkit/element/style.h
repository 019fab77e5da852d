#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/layout/layout_style.h"
#include "toolkit/scene/display_list.h"
#include "toolkit/text/text_system.h"
#include "toolkit/window/platform.h"

namespace toolkit {

struct BoxShadow {
  Hsla color;
  Point offset;
  float blur = 0;
  float spread = 0;  // may be negative
  bool inset = false;
  friend bool operator==(const BoxShadow&, const BoxShadow&) = default;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };

// The text properties an element sets for itself and its descendants; what it leaves
// unset comes from its parent.
struct TextStyleRefinement {
  std::optional<Hsla> color;
  std::optional<std::string> font_family;
  std::optional<std::uint16_t> font_weight;
  std::optional<bool> italic;
  std::optional<std::vector<FontFeature>> font_features;
  std::optional<Length> font_size;
  // Px or rems; a percentage is a multiple of the font size (percent(140) is 1.4 ×).
  std::optional<Length> line_height;
  std::optional<bool> underline;
  std::optional<bool> strikethrough;
  std::optional<TextAlign> align;
  std::optional<bool> wrap;
  // One line cut with "…" when it does not fit.
  std::optional<bool> truncate;
  // At most this many lines, the last cut with "…" (0: no limit).
  std::optional<std::size_t> line_clamp;

  bool is_empty() const;
  friend bool operator==(const TextStyleRefinement&, const TextStyleRefinement&) = default;
};

// The text style in force at an element: its ancestors' refinements and its own.
struct ResolvedTextStyle {
  TextStyle text;
  Hsla color = rgb(0x000000);
  bool underline = false;
  bool strikethrough = false;
  TextAlign align = TextAlign::Left;
  bool wrap = true;
  bool truncate = false;
  std::size_t line_clamp = 0;
  // Set while the line height is a multiple of the font size, so a smaller font below
  // keeps the proportion.
  float line_height_factor = 0;

  // The style at the root of a window whose rem is `rem_size` pixels.
  static ResolvedTextStyle root(float rem_size);
  ResolvedTextStyle refined(const TextStyleRefinement& refinement, float rem_size) const;
};

// Everything an element's style says: the layout engine's part and how it paints.
struct Style {
  LayoutStyle layout;
  std::optional<Fill> background;
  Hsla border_color;
  BorderStyle border_style = BorderStyle::Solid;
  Corners<Length> corner_radii = Corners<Length>::all(px(0));
  std::vector<BoxShadow> shadows;
  float opacity = 1;
  // An invisible element keeps its place but paints nothing.
  bool visible = true;
  // The pointer's shape over the element.
  std::optional<CursorStyle> cursor;
  TextStyleRefinement text;

  Corners<float> resolved_radii(Size size, float rem_size) const;
  bool paints_box() const;
};

}  // namespace toolkit
