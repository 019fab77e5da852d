#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/layout/length.h"

namespace toolkit {

enum class Display : std::uint8_t { Flex, None };
enum class Position : std::uint8_t { Relative, Absolute };
enum class FlexDirection : std::uint8_t { Row, Column };
enum class FlexWrap : std::uint8_t { NoWrap, Wrap };
enum class Align : std::uint8_t { Start, Center, End, Stretch };
enum class Justify : std::uint8_t { Start, Center, End, SpaceBetween, SpaceAround, SpaceEvenly };
enum class AlignContent : std::uint8_t { Start, Center, End, SpaceBetween, SpaceAround, Stretch };
enum class Overflow : std::uint8_t { Visible, Hidden, Scroll };

// What the flexbox engine reads of an element's style. Sizes are border-box sizes:
// padding and borders are inside them.
struct LayoutStyle {
  Display display = Display::Flex;
  Position position = Position::Relative;
  // Offsets of an absolutely positioned box from its parent's padding box.
  Edges<Length> inset = Edges<Length>::all(auto_length());

  Axes<Length> size{auto_length(), auto_length()};
  Axes<Length> min_size{auto_length(), auto_length()};
  Axes<Length> max_size{auto_length(), auto_length()};
  // Width divided by height, used when only one of them is known.
  std::optional<float> aspect_ratio;

  Edges<Length> margin = Edges<Length>::all(px(0));
  Edges<Length> padding = Edges<Length>::all(px(0));
  Edges<float> border;

  FlexDirection flex_direction = FlexDirection::Row;
  FlexWrap flex_wrap = FlexWrap::NoWrap;
  Align align_items = Align::Stretch;
  std::optional<Align> align_self;
  AlignContent align_content = AlignContent::Stretch;
  Justify justify_content = Justify::Start;
  // Space between columns (width) and between rows (height).
  Axes<Length> gap{px(0), px(0)};

  float flex_grow = 0;
  float flex_shrink = 1;
  Length flex_basis = auto_length();

  Axes<Overflow> overflow{Overflow::Visible, Overflow::Visible};
};

}  // namespace toolkit
