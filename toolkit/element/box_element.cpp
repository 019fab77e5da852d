#include "toolkit/element/box_element.h"

#include <algorithm>

#include "toolkit/app/app.h"

namespace toolkit {

Interactivity& BoxElement::interactivity() {
  if (!interactivity_) interactivity_ = &frame_arena().make<Interactivity>();
  return *interactivity_;
}

Accessibility& BoxElement::accessibility() {
  if (!accessibility_) accessibility_ = &frame_arena().make<Accessibility>();
  return *accessibility_;
}

void BoxElement::declare(DispatchDeclaration declaration) {
  if (!dispatch_) {
    FrameArena& arena = frame_arena();
    dispatch_ = &arena.make<std::pmr::vector<DispatchDeclaration>>(arena.resource());
  }
  dispatch_->push_back(std::move(declaration));
}

void BoxElement::begin_layout(FrameContext& cx) {
  if (id_) path_ = cx.push_id(*id_);
  // Tab skips what is not shown or not in use, and everything inside it.
  pushed_inert_ =
      !is_displayed() || !style_.visible || (accessibility_ && accessibility_->disabled);
  if (pushed_inert_) cx.window().dispatch_tree().enter_inert();
  if (dispatch_) {
    DispatchTree& tree = cx.window().dispatch_tree();
    tree.push_node();
    for (const DispatchDeclaration& declaration : *dispatch_) declaration(tree);
  }
  if (interactivity_) apply_pointer_styles(cx);
  cx.push_text_style(style_.text);
  text_style_ = cx.text_style();
  pushed_group_ = interactivity_ && interactivity_->group;
  if (pushed_group_) cx.push_group(*interactivity_->group, path_);
}

void BoxElement::end_layout(FrameContext& cx) {
  if (pushed_group_) cx.pop_group();
  cx.pop_text_style();
  if (dispatch_) cx.window().dispatch_tree().pop_node();
  if (pushed_inert_) cx.window().dispatch_tree().leave_inert();
  if (id_) cx.pop_id();
}

void BoxElement::apply_pointer_styles(FrameContext& cx) {
  Interactivity& in = *interactivity_;
  const PointerState& pointer = cx.pointer();
  auto hovered = [&](std::string_view path) { return pointer.hovered.contains(path); };
  if (id_) {
    if (in.hover || in.active || in.group) cx.interaction().pointer_styled.insert(path_);
    if (in.hover && hovered(path_)) in.hover->apply(style_);
    if (in.active && pointer.pressed == path_) in.active->apply(style_);
    if (pointer.drag && !in.drag_over.empty()) cx.interaction().pointer_styled.insert(path_);
    for (const auto& [type, refinement] : in.drag_over) {
      if (pointer.drag && pointer.drag->type == type && hovered(path_)) refinement.apply(style_);
    }
  }
  if (in.focus && in.in_focus && cx.window().contains_focused(*in.focus)) {
    in.in_focus->apply(style_);
  }
  if (in.focus && in.focused && cx.window().is_focused(*in.focus)) in.focused->apply(style_);
  for (const auto& [name, refinement] : in.group_hover) {
    auto group = cx.group_path(name);
    if (group && hovered(*group)) refinement.apply(style_);
  }
}

void BoxElement::register_hitbox(FrameContext& cx) {
  Interactivity& in = *interactivity_;
  FrameInteraction& frame = cx.interaction();
  std::size_t index = frame.hitboxes.size();
  float line_height = in.scroll ? cx.text_system().line_height(text_style_->text) : 0;
  bool disabled = accessibility_ && accessibility_->disabled;
  frame.hitboxes.push_back({path_, cx.visible_part(bounds_), in.blocks, style_.cursor, in.scroll,
                            line_height, disabled ? std::nullopt : in.focus});
  for (MouseListener& listener : in.listeners) {
    listener.hitbox = index;
    frame.mouse_listeners.push_back(std::move(listener));
  }
  if (in.click && id_) frame.click_listeners.push_back({path_, std::move(in.click)});
  if (in.tooltip && id_) frame.tooltip_paths.insert(path_);
  if (in.drag) frame.drag_sources.push_back({index, *in.drag});
  for (auto& [type, handler] : in.drops)
    frame.drop_targets.push_back({index, type, std::move(handler)});
  for (auto& handler : in.wheel) frame.wheel_listeners.push_back({index, std::move(handler)});
}

void BoxElement::begin_prepaint(FrameContext& cx, Point parent_origin) {
  const NodeLayout& layout = cx.layout().layout(node_);
  bounds_ = {{parent_origin.x + layout.origin.x, parent_origin.y + layout.origin.y}, layout.size};
  if (on_layout_ && is_displayed()) on_layout_(bounds_, cx.window(), cx.app());
  if (id_) {
    cx.open_record(*id_, path_, bounds_, style_, *text_style_,
                   accessibility_ ? *accessibility_ : Accessibility());
  }
  if (interactivity_ && is_displayed()) register_hitbox(cx);
  const Axes<Overflow>& overflow = style_.layout.overflow;
  pushed_prepaint_clip_ =
      overflow.width != Overflow::Visible || overflow.height != Overflow::Visible;
  if (pushed_prepaint_clip_) cx.push_clip(bounds_);
}

void BoxElement::end_prepaint(FrameContext& cx) {
  if (pushed_prepaint_clip_) cx.pop_clip();
  if (id_) cx.close_record();
}

namespace {

Bounds inset_by(Bounds b, const Edges<float>& e) {
  return {{b.origin.x + e.left, b.origin.y + e.top},
          {std::max(0.0f, b.size.width - e.left - e.right),
           std::max(0.0f, b.size.height - e.top - e.bottom)}};
}

}  // namespace

bool BoxElement::begin_paint(FrameContext& cx) {
  pushed_opacity_ = pushed_clip_ = false;
  if (!is_displayed() || !style_.visible || style_.opacity <= 0) return false;
  DisplayList& list = cx.display_list();
  if (style_.opacity < 1) {
    list.push(PushOpacityItem{style_.opacity});
    pushed_opacity_ = true;
  }
  Corners<float> radii = style_.resolved_radii(bounds_.size, cx.rem_size());
  for (const BoxShadow& s : style_.shadows) {
    if (!s.inset) list.push(ShadowItem{bounds_, radii, s.color, s.offset, s.blur, s.spread, false});
  }
  if (style_.paints_box()) {
    list.push(QuadItem{bounds_, style_.background.value_or(Fill{}), radii, style_.layout.border,
                       style_.border_color, style_.border_style});
  }
  for (const BoxShadow& s : style_.shadows) {
    if (s.inset) list.push(ShadowItem{bounds_, radii, s.color, s.offset, s.blur, s.spread, true});
  }
  const Axes<Overflow>& overflow = style_.layout.overflow;
  if (overflow.width != Overflow::Visible || overflow.height != Overflow::Visible) {
    // Children are cut at the inner edge of the borders; an axis left visible is not cut.
    const Edges<float>& border = style_.layout.border;
    Bounds clip = inset_by(bounds_, border);
    constexpr float UNBOUNDED = 1e7f;
    if (overflow.width == Overflow::Visible) {
      clip.origin.x = -UNBOUNDED;
      clip.size.width = 2 * UNBOUNDED;
    }
    if (overflow.height == Overflow::Visible) {
      clip.origin.y = -UNBOUNDED;
      clip.size.height = 2 * UNBOUNDED;
    }
    auto inner = [](float radius, float a, float b) {
      return std::max(0.0f, radius - std::max(a, b));
    };
    Corners<float> clip_radii{inner(radii.top_left, border.top, border.left),
                              inner(radii.top_right, border.top, border.right),
                              inner(radii.bottom_right, border.bottom, border.right),
                              inner(radii.bottom_left, border.bottom, border.left)};
    list.push(PushClipItem{clip, clip_radii});
    pushed_clip_ = true;
  }
  return true;
}

void BoxElement::end_paint(FrameContext& cx) {
  if (pushed_clip_) cx.display_list().push(PopClipItem{});
  if (pushed_opacity_) cx.display_list().push(PopOpacityItem{});
}

}  // namespace toolkit
