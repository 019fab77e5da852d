#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/color.h"
#include "toolkit/geometry.h"
#include "toolkit/layout/length.h"
#include "toolkit/text/font.h"

// What a window's frame draws, in paint order, as plain data for the renderer. All
// coordinates are logical pixels from the window's top-left corner.
namespace toolkit {

template <class T>
struct Corners {
  T top_left{};
  T top_right{};
  T bottom_right{};
  T bottom_left{};

  static constexpr Corners all(T value) { return {value, value, value, value}; }
  friend bool operator==(const Corners&, const Corners&) = default;
};

struct GradientStop {
  Hsla color;
  float position = 0;  // 0..1 along the gradient line
  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// A linear gradient whose line runs at `angle` degrees (0 upwards, 90 to the right).
struct LinearGradient {
  float angle = 180;
  GradientStop from;
  GradientStop to{{}, 1};
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

// A solid colour, or a gradient when one is set.
struct Fill {
  Hsla color;
  std::optional<LinearGradient> gradient;

  bool is_visible() const { return gradient || !color.is_transparent(); }
  friend bool operator==(const Fill&, const Fill&) = default;
};

enum class BorderStyle : std::uint8_t { Solid, Dashed };

// A rounded rectangle with its background and its borders (drawn inside the bounds).
struct QuadItem {
  Bounds bounds;
  Fill background;
  Corners<float> corner_radii;
  Edges<float> border_widths;
  Hsla border_color;
  BorderStyle border_style = BorderStyle::Solid;
  friend bool operator==(const QuadItem&, const QuadItem&) = default;
};

// A blurred shadow of a rounded rectangle; an inset one is drawn inside its edges.
struct ShadowItem {
  Bounds bounds;  // the box that casts it
  Corners<float> corner_radii;
  Hsla color;
  Point offset;
  float blur = 0;
  float spread = 0;
  bool inset = false;
  friend bool operator==(const ShadowItem&, const ShadowItem&) = default;
};

struct Glyph {
  FontId font = 0;
  std::uint32_t id = 0;
  Point origin;  // on the baseline
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// Glyphs of one colour and size.
struct GlyphRunItem {
  float font_size = 0;
  Hsla color;
  std::vector<Glyph> glyphs;
  // Italic set in an upright face: the renderer slants the glyphs.
  bool synthetic_italic = false;
  friend bool operator==(const GlyphRunItem&, const GlyphRunItem&) = default;
};

// A straight line under text (or through it, for strike-through).
struct UnderlineItem {
  Point origin;
  float width = 0;
  float thickness = 1;
  Hsla color;
  bool strikethrough = false;
  friend bool operator==(const UnderlineItem&, const UnderlineItem&) = default;
};

enum class ObjectFit : std::uint8_t { Contain, Cover, Fill };

// A picture the renderer decodes: a file path, or an asset path when `asset` is set.
struct ImageItem {
  Bounds bounds;
  std::string source;
  bool asset = true;
  ObjectFit fit = ObjectFit::Contain;
  Corners<float> corner_radii;
  friend bool operator==(const ImageItem&, const ImageItem&) = default;
};

// Scale, then rotation about the centre, then translation.
struct Transform {
  Point scale{1, 1};
  float rotation = 0;  // radians, clockwise
  Point translation;
  friend bool operator==(const Transform&, const Transform&) = default;
};

// An SVG asset drawn as a mask filled with `color`.
struct SvgItem {
  Bounds bounds;
  std::string path;
  Hsla color;
  Transform transform;
  friend bool operator==(const SvgItem&, const SvgItem&) = default;
};

struct PathVerb {
  enum class Kind : std::uint8_t { MoveTo, LineTo, QuadTo, Close };
  Kind kind = Kind::MoveTo;
  Point to;
  Point control;  // QuadTo only
  friend bool operator==(const PathVerb&, const PathVerb&) = default;
};

struct StrokeStyle {
  float width = 1;
  float miter_limit = 4;
  friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

// A filled path, or a stroked one when `stroke` is set.
struct PathItem {
  std::vector<PathVerb> verbs;
  Hsla color;
  std::optional<StrokeStyle> stroke;
  friend bool operator==(const PathItem&, const PathItem&) = default;
};

// Clips what follows until the matching PopClip to a rounded rectangle, within the
// clips already pushed.
struct PushClipItem {
  Bounds bounds;
  Corners<float> corner_radii;
  friend bool operator==(const PushClipItem&, const PushClipItem&) = default;
};
struct PopClipItem {
  friend bool operator==(const PopClipItem&, const PopClipItem&) = default;
};

// Draws what follows until the matching PopOpacity as one layer at this opacity.
struct PushOpacityItem {
  float opacity = 1;
  friend bool operator==(const PushOpacityItem&, const PushOpacityItem&) = default;
};
struct PopOpacityItem {
  friend bool operator==(const PopOpacityItem&, const PopOpacityItem&) = default;
};

using DisplayItem =
    std::variant<QuadItem, ShadowItem, GlyphRunItem, UnderlineItem, ImageItem, SvgItem, PathItem,
                 PushClipItem, PopClipItem, PushOpacityItem, PopOpacityItem>;

class DisplayList {
 public:
  void push(DisplayItem item) { items_.push_back(std::move(item)); }
  void clear() { items_.clear(); }
  const std::vector<DisplayItem>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

  // The items of one kind, in paint order.
  template <class T>
  std::vector<const T*> all() const {
    std::vector<const T*> out;
    for (const DisplayItem& item : items_) {
      if (const T* found = std::get_if<T>(&item)) out.push_back(found);
    }
    return out;
  }

 private:
  std::vector<DisplayItem> items_;
};

}  // namespace toolkit
