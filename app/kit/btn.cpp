#include "app/kit/btn.h"

#include <algorithm>
#include <string>

#include "app/kit/busy.h"
#include "app/kit/palette.h"
#include "app/kit/transition.h"
#include "toolkit/element/animated.h"
#include "widgets/icons/icon.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::kit {

Btn& Btn::create(std::string_view name) {
  return toolkit::frame_arena().make<Btn>(toolkit::ElementId(name));
}

Btn& Btn::create(std::string_view name, std::uint64_t index) {
  return toolkit::frame_arena().make<Btn>(toolkit::ElementId(name, index));
}

Btn::Btn(toolkit::ElementId id) : base_(toolkit::div().id(id)) {
  fields_.id = std::move(id);
}

Btn& Btn::icon(widgets::IconName icon) {
  return this->icon(widgets::icon(icon));
}

toolkit::AnyElement Btn::build(toolkit::FrameContext& cx) {
  using toolkit::px;
  const toolkit::App& app = cx.app();
  const bool dark = theme_is_dark(app);
  const bool interactive = !fields_.disabled && !fields_.loading;
  const BtnColors colors = btn_colors(fields_.variant, dark, fields_.selected, fields_.disabled);
  const BtnMetrics metrics = btn_metrics(fields_.size);

  // The pointer over the button, as the last frame's hit test found it; a disabled or
  // busy button shows its rest colours however it was hovered.
  const bool hovered_now = cx.pointer().hovered.contains(cx.push_id(fields_.id));
  cx.pop_id();
  const bool hovered = interactive && hovered_now;

  toolkit::Div& root = base_.flex()
                           .flex_row()
                           .items_center()
                           .justify_center()
                           .flex_none()
                           .h(px(metrics.height))
                           .gap(px(metrics.gap))
                           .rounded(px(metrics.radius))
                           .text_size(px(metrics.text_size))
                           .border(1)
                           .font_weight(500)
                           .whitespace_nowrap();
  if (!fields_.label && !fields_.caret) {
    root.w(px(metrics.height)).padding_x(px(0));
  } else {
    root.padding_x(px(metrics.padding_x));
  }
  for (const toolkit::BoxShadow& shadow : btn_shadows(fields_.variant, dark, fields_.disabled)) {
    root.shadow(shadow);
  }
  if (fields_.disabled && btn_dims_when_disabled(fields_.variant)) root.opacity(0.42f);
  // Read out by its label, or by its tooltip when it shows only an icon.
  root.role(toolkit::Role::Button).selected(fields_.selected).disabled(fields_.disabled);
  if (fields_.label) {
    root.accessible_label(*fields_.label);
  } else if (fields_.tooltip) {
    root.accessible_label(*fields_.tooltip);
  }
  if (fields_.tooltip) root.tooltip(widgets::tooltip_text(*fields_.tooltip));
  if (interactive) {
    root.cursor_pointer()
        .active([pressed = colors.pressed_background](toolkit::StyleRefinement& style) {
          style.bg(pressed);
        })
        // Keeps the window drawing a new frame whenever the pointer enters or leaves.
        .hover([](toolkit::StyleRefinement&) {});
    if (fields_.on_click) root.on_click(fields_.on_click);
  } else {
    root.cursor(toolkit::CursorStyle::Arrow);
  }

  if (fields_.loading) {
    root.child(working_spinner(colors.text, metrics.spinner));
  } else if (fields_.icon) {
    root.child(fields_.icon->size(px(metrics.icon)));
  }
  if (fields_.label) root.child(*fields_.label);
  if (fields_.caret) {
    root.child(widgets::icon(widgets::IconName::ChevronDown).size(px(12)).opacity(0.75f));
  }

  return toolkit::with_spring(root, "hover", hovered ? 1.0f : 0.0f, motion_spring(HOVER_SPRING),
                              [colors, this](toolkit::Div& row, float value) -> toolkit::Div& {
                                const float t = std::clamp(value, 0.0f, 1.0f);
                                return row
                                    .bg(lerp_hsla(colors.background, colors.hover_background, t))
                                    .text_color(lerp_hsla(colors.text, colors.hover_text, t))
                                    .border_color(lerp_hsla(colors.border, colors.hover_border, t))
                                    .refine(caller_style_);
                              });
}

}  // namespace kestrov_ide::kit
