#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "toolkit/element/style.h"

namespace toolkit {

// The style builder every styled element has. Each call changes the style at once,
// so calls made later (by the caller of a builder) override earlier ones:
//
//   div().flex().flex_col().gap(px(8)).padding(px(12)).bg(rgb(0xffffff)).rounded(px(12))
//
// `Derived::edit(f)` applies `f(Style&)`.
template <class Derived>
class Styled {
 public:
  // Layout.
  Derived& flex() {
    return edit([](Style& s) { s.layout.display = Display::Flex; });
  }
  Derived& hidden() {
    return edit([](Style& s) { s.layout.display = Display::None; });
  }
  Derived& flex_row() { return direction(FlexDirection::Row); }
  Derived& flex_col() { return direction(FlexDirection::Column); }
  Derived& flex_wrap() {
    return edit([](Style& s) { s.layout.flex_wrap = FlexWrap::Wrap; });
  }
  Derived& flex_grow(float grow = 1) {
    return edit([=](Style& s) { s.layout.flex_grow = grow; });
  }
  Derived& flex_shrink(float shrink = 1) {
    return edit([=](Style& s) { s.layout.flex_shrink = shrink; });
  }
  Derived& flex_shrink_0() { return flex_shrink(0); }
  Derived& flex_basis(Length basis) {
    return edit([=](Style& s) { s.layout.flex_basis = basis; });
  }
  // Grows and shrinks from nothing: equal shares of the room.
  Derived& flex_1() { return flex_grow(1).flex_shrink(1).flex_basis(percent(0)); }
  // Keeps its own size.
  Derived& flex_none() { return flex_grow(0).flex_shrink(0); }
  Derived& items_start() { return align_items(Align::Start); }
  Derived& items_center() { return align_items(Align::Center); }
  Derived& items_end() { return align_items(Align::End); }
  Derived& items_stretch() { return align_items(Align::Stretch); }
  Derived& self_start() { return align_self(Align::Start); }
  Derived& self_center() { return align_self(Align::Center); }
  Derived& self_end() { return align_self(Align::End); }
  Derived& justify_start() { return justify(Justify::Start); }
  Derived& justify_center() { return justify(Justify::Center); }
  Derived& justify_end() { return justify(Justify::End); }
  Derived& justify_between() { return justify(Justify::SpaceBetween); }
  Derived& justify_around() { return justify(Justify::SpaceAround); }
  Derived& content_start() {
    return edit([](Style& s) { s.layout.align_content = AlignContent::Start; });
  }
  Derived& content_end() {
    return edit([](Style& s) { s.layout.align_content = AlignContent::End; });
  }
  Derived& gap(Length gap) { return gap_x(gap).gap_y(gap); }
  Derived& gap_x(Length gap) {
    return edit([=](Style& s) { s.layout.gap.width = gap; });
  }
  Derived& gap_y(Length gap) {
    return edit([=](Style& s) { s.layout.gap.height = gap; });
  }

  // Sizes (border box).
  Derived& w(Length width) {
    return edit([=](Style& s) { s.layout.size.width = width; });
  }
  Derived& h(Length height) {
    return edit([=](Style& s) { s.layout.size.height = height; });
  }
  Derived& size(Length both) { return w(both).h(both); }
  Derived& w_full() { return w(percent(100)); }
  Derived& h_full() { return h(percent(100)); }
  Derived& size_full() { return size(percent(100)); }
  Derived& min_w(Length width) {
    return edit([=](Style& s) { s.layout.min_size.width = width; });
  }
  Derived& min_h(Length height) {
    return edit([=](Style& s) { s.layout.min_size.height = height; });
  }
  Derived& max_w(Length width) {
    return edit([=](Style& s) { s.layout.max_size.width = width; });
  }
  Derived& max_h(Length height) {
    return edit([=](Style& s) { s.layout.max_size.height = height; });
  }
  Derived& aspect_ratio(float ratio) {
    return edit([=](Style& s) { s.layout.aspect_ratio = ratio; });
  }

  // Padding and margins.
  Derived& padding(Length all) {
    return edit([=](Style& s) { s.layout.padding = Edges<Length>::all(all); });
  }
  Derived& padding_x(Length v) { return padding_left(v).padding_right(v); }
  Derived& padding_y(Length v) { return padding_top(v).padding_bottom(v); }
  Derived& padding_top(Length v) {
    return edit([=](Style& s) { s.layout.padding.top = v; });
  }
  Derived& padding_right(Length v) {
    return edit([=](Style& s) { s.layout.padding.right = v; });
  }
  Derived& padding_bottom(Length v) {
    return edit([=](Style& s) { s.layout.padding.bottom = v; });
  }
  Derived& padding_left(Length v) {
    return edit([=](Style& s) { s.layout.padding.left = v; });
  }
  Derived& margin(Length all) {
    return edit([=](Style& s) { s.layout.margin = Edges<Length>::all(all); });
  }
  Derived& margin_x(Length v) { return margin_left(v).margin_right(v); }
  Derived& margin_y(Length v) { return margin_top(v).margin_bottom(v); }
  Derived& margin_top(Length v) {
    return edit([=](Style& s) { s.layout.margin.top = v; });
  }
  Derived& margin_right(Length v) {
    return edit([=](Style& s) { s.layout.margin.right = v; });
  }
  Derived& margin_bottom(Length v) {
    return edit([=](Style& s) { s.layout.margin.bottom = v; });
  }
  Derived& margin_left(Length v) {
    return edit([=](Style& s) { s.layout.margin.left = v; });
  }
  // Centres the box in its row.
  Derived& margin_x_auto() { return margin_x(auto_length()); }

  // Positioning.
  Derived& relative() {
    return edit([](Style& s) { s.layout.position = Position::Relative; });
  }
  Derived& absolute() {
    return edit([](Style& s) { s.layout.position = Position::Absolute; });
  }
  Derived& inset(Length all) {
    return edit([=](Style& s) { s.layout.inset = Edges<Length>::all(all); });
  }
  Derived& top(Length v) {
    return edit([=](Style& s) { s.layout.inset.top = v; });
  }
  Derived& right(Length v) {
    return edit([=](Style& s) { s.layout.inset.right = v; });
  }
  Derived& bottom(Length v) {
    return edit([=](Style& s) { s.layout.inset.bottom = v; });
  }
  Derived& left(Length v) {
    return edit([=](Style& s) { s.layout.inset.left = v; });
  }

  // Overflow: hidden clips the children to the padding box (with its rounded corners).
  Derived& overflow_hidden() { return overflow(Overflow::Hidden, Overflow::Hidden); }
  Derived& overflow_x_hidden() {
    return edit([](Style& s) { s.layout.overflow.width = Overflow::Hidden; });
  }
  Derived& overflow_y_hidden() {
    return edit([](Style& s) { s.layout.overflow.height = Overflow::Hidden; });
  }
  Derived& overflow_scroll() { return overflow(Overflow::Scroll, Overflow::Scroll); }

  // Painting.
  Derived& bg(Hsla color) {
    return edit([=](Style& s) { s.background = Fill{color, {}}; });
  }
  Derived& bg(LinearGradient gradient) {
    return edit([=](Style& s) { s.background = Fill{{}, gradient}; });
  }
  Derived& border(float width) {
    return edit([=](Style& s) { s.layout.border = Edges<float>::all(width); });
  }
  Derived& border_top(float w) {
    return edit([=](Style& s) { s.layout.border.top = w; });
  }
  Derived& border_right(float w) {
    return edit([=](Style& s) { s.layout.border.right = w; });
  }
  Derived& border_bottom(float w) {
    return edit([=](Style& s) { s.layout.border.bottom = w; });
  }
  Derived& border_left(float w) {
    return edit([=](Style& s) { s.layout.border.left = w; });
  }
  Derived& border_color(Hsla color) {
    return edit([=](Style& s) { s.border_color = color; });
  }
  Derived& border_dashed() {
    return edit([](Style& s) { s.border_style = BorderStyle::Dashed; });
  }
  Derived& rounded(Length radius) {
    return edit([=](Style& s) { s.corner_radii = Corners<Length>::all(radius); });
  }
  Derived& rounded_top_left(Length r) {
    return edit([=](Style& s) { s.corner_radii.top_left = r; });
  }
  Derived& rounded_top_right(Length r) {
    return edit([=](Style& s) { s.corner_radii.top_right = r; });
  }
  Derived& rounded_bottom_right(Length r) {
    return edit([=](Style& s) { s.corner_radii.bottom_right = r; });
  }
  Derived& rounded_bottom_left(Length r) {
    return edit([=](Style& s) { s.corner_radii.bottom_left = r; });
  }
  Derived& rounded_full() { return rounded(px(9999)); }
  // Adds a shadow; shadows paint in the order given.
  Derived& shadow(BoxShadow shadow) {
    return edit([=](Style& s) { s.shadows.push_back(shadow); });
  }
  Derived& no_shadow() {
    return edit([](Style& s) { s.shadows.clear(); });
  }
  Derived& opacity(float opacity) {
    return edit([=](Style& s) { s.opacity = opacity; });
  }
  Derived& invisible() {
    return edit([](Style& s) { s.visible = false; });
  }
  Derived& visible() {
    return edit([](Style& s) { s.visible = true; });
  }

  // Text, inherited by the children.
  Derived& text_color(Hsla color) {
    return edit([=](Style& s) { s.text.color = color; });
  }
  Derived& text_size(Length size) {
    return edit([=](Style& s) { s.text.font_size = size; });
  }
  Derived& font_family(std::string family) {
    return edit([family = std::move(family)](Style& s) { s.text.font_family = family; });
  }
  Derived& font_weight(std::uint16_t weight) {
    return edit([=](Style& s) { s.text.font_weight = weight; });
  }
  Derived& italic() {
    return edit([](Style& s) { s.text.italic = true; });
  }
  Derived& font_features(std::vector<FontFeature> features) {
    return edit([features = std::move(features)](Style& s) { s.text.font_features = features; });
  }
  Derived& line_height(Length height) {
    return edit([=](Style& s) { s.text.line_height = height; });
  }
  Derived& underline() {
    return edit([](Style& s) { s.text.underline = true; });
  }
  Derived& line_through() {
    return edit([](Style& s) { s.text.strikethrough = true; });
  }
  Derived& text_left() { return text_align(TextAlign::Left); }
  Derived& text_center() { return text_align(TextAlign::Center); }
  Derived& text_right() { return text_align(TextAlign::Right); }
  Derived& whitespace_nowrap() {
    return edit([](Style& s) { s.text.wrap = false; });
  }
  Derived& whitespace_normal() {
    return edit([](Style& s) { s.text.wrap = true; });
  }
  // One line, cut with "…".
  Derived& truncate() {
    return edit([](Style& s) { s.text.truncate = true; });
  }
  // At most `lines` lines, the last cut with "…".
  Derived& line_clamp(std::size_t lines) {
    return edit([=](Style& s) { s.text.line_clamp = lines; });
  }

  // Applies a refinement made elsewhere (a theme's, a kit's), in order with the calls
  // around it.
  template <class Refinement>
  requires requires(const Refinement& r, Style& s) { r.apply(s); }
  Derived& refine(const Refinement& refinement) {
    return edit([refinement](Style& s) { refinement.apply(s); });
  }
  // Calls `f(*this)` when `condition` holds.
  template <class F>
  Derived& when(bool condition, F&& f) {
    if (condition) f(self());
    return self();
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  template <class F>
  Derived& edit(F&& f) {
    return self().edit_style(std::forward<F>(f));
  }
  Derived& direction(FlexDirection d) {
    return edit([=](Style& s) { s.layout.flex_direction = d; });
  }
  Derived& align_items(Align a) {
    return edit([=](Style& s) { s.layout.align_items = a; });
  }
  Derived& align_self(Align a) {
    return edit([=](Style& s) { s.layout.align_self = a; });
  }
  Derived& justify(Justify j) {
    return edit([=](Style& s) { s.layout.justify_content = j; });
  }
  Derived& overflow(Overflow x, Overflow y) {
    return edit([=](Style& s) { s.layout.overflow = {x, y}; });
  }
  Derived& text_align(TextAlign a) {
    return edit([=](Style& s) { s.text.align = a; });
  }
};

// Style changes kept to be applied later, in order (a hover style, a kit's look):
//   StyleRefinement card; card.rounded(px(12)).border(1).border_color(c);
//   div().refine(card).rounded(px(4));   // the later call wins
class StyleRefinement : public Styled<StyleRefinement> {
 public:
  void apply(Style& style) const {
    for (const auto& edit : edits_) edit(style);
  }
  bool is_empty() const { return edits_.empty(); }

  template <class F>
  StyleRefinement& edit_style(F&& f) {
    edits_.emplace_back(std::forward<F>(f));
    return *this;
  }

 private:
  std::vector<std::function<void(Style&)>> edits_;
};

}  // namespace toolkit
