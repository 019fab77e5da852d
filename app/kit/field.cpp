#include "app/kit/field.h"

#include "app/kit/focus_ring.h"
#include "app/kit/palette.h"
#include "app/kit/transition.h"
#include "toolkit/app/app.h"
#include "toolkit/element/animated.h"
#include "toolkit/element/div.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"
#include "widgets/text/text_input.h"

namespace kestrov_ide::kit {

namespace {

using toolkit::px;

constexpr std::size_t COMPACT_BACKGROUND = 1;
constexpr std::size_t BACKGROUND = 2;
constexpr std::size_t HOVER_FILL = 3;
constexpr std::size_t IDLE_BORDER = 5;
constexpr std::size_t TEXT = 7;
constexpr std::size_t MUTED = 9;
constexpr std::size_t BRAND = 17;
constexpr std::size_t BRAND_ACCENT = 22;

constexpr float PADDING_X = 10;
constexpr float GAP = 7;
constexpr float RADIUS = 8;
constexpr float CLEAR_SIZE = 18;
constexpr float CLEAR_ICON = 12;

struct FieldMetrics {
  float height;
  float text_size;
  float icon;
};

FieldMetrics field_metrics(bool compact) {
  return compact ? FieldMetrics{30, 13, 14} : FieldMetrics{34, 14, 16};
}

toolkit::Div& clear_button(const toolkit::Entity<widgets::InputState>& state,
                           const toolkit::App& app) {
  const toolkit::Hsla hover_fill = palette_color(app, HOVER_FILL);
  const toolkit::Hsla hover_text = palette_color(app, TEXT);
  return toolkit::div()
      .id(toolkit::ElementId("field-clear", state.id()))
      .flex()
      .flex_none()
      .items_center()
      .justify_center()
      .size(px(CLEAR_SIZE))
      .rounded(px(4))
      .cursor_pointer()
      .text_color(palette_color(app, MUTED))
      .hover([=](toolkit::StyleRefinement& s) { s.bg(hover_fill).text_color(hover_text); })
      .on_click([weak = state.downgrade()](const toolkit::ClickEvent&, toolkit::Window&,
                                           toolkit::App& app) {
        // The input tells its subscribers of the emptied text like of any edit.
        (void)weak.update(app,
                          [](widgets::InputState& s, widgets::InputState::Cx& cx) { s.clear(cx); });
      })
      .child(widgets::icon(widgets::IconName::Close).size(px(CLEAR_ICON)));
}

}  // namespace

Field& Field::create(const toolkit::Entity<widgets::InputState>& state) {
  return toolkit::frame_arena().make<Field>(state);
}

toolkit::AnyElement Field::build(toolkit::FrameContext& cx) {
  toolkit::App& app = cx.app();
  toolkit::Window& window = cx.window();
  const widgets::InputState& input = state_.read(app);
  const bool focused = input.focus_handle().is_focused(window);
  const bool show_clear = options_.clearable && !input.text().empty();
  const FieldMetrics metrics = field_metrics(options_.compact);

  toolkit::Div& row =
      toolkit::div()
          .id(toolkit::ElementId("field", state_.id()))
          .flex()
          .flex_row()
          .items_center()
          .h(px(metrics.height))
          .padding_x(px(PADDING_X))
          .gap(px(GAP))
          .rounded(px(RADIUS))
          .border(1)
          .bg(palette_color(app, options_.compact ? COMPACT_BACKGROUND : BACKGROUND))
          .text_size(px(metrics.text_size))
          .text_color(palette_color(app, TEXT));
  // The ring alone tells a focused field; hovering it changes nothing.
  if (!focused) {
    row.hover([border = palette_color(app, MUTED, 0.45f)](toolkit::StyleRefinement& s) {
      s.border_color(border);
    });
  }
  if (options_.leading_icon) {
    row.child(widgets::icon(*options_.leading_icon)
                  .flex_none()
                  .size(px(metrics.icon))
                  .text_color(palette_color(app, focused ? BRAND_ACCENT : MUTED)));
  }

  widgets::InputLook look{.text_size = metrics.text_size, .mono = std::nullopt};
  if (options_.mono) look.mono = true;
  toolkit::Div& text = widgets::text_input(state_, window, app, look)
                           .refine(input_style_)
                           // Inside the row's top and bottom borders.
                           .h(px(metrics.height - 2))
                           .padding(px(0))
                           .text_size(px(metrics.text_size));
  // Long text scrolls inside the input rather than widening the row.
  row.child(toolkit::div().flex_1().min_w(px(0)).child(text));
  if (show_clear) row.child(clear_button(state_, app));
  row.refine(caller_style_);

  const FocusRing ring{.idle_border = palette_color(app, IDLE_BORDER),
                       .focused_border = palette_color(app, BRAND),
                       .ring = palette_color(app, BRAND, 0.16f),
                       .resting_shadow = std::nullopt};
  return toolkit::with_spring(
      row, toolkit::ElementId("field-ring", state_.id()), focused ? 1.0f : 0.0f,
      motion_spring(RING_SPRING),
      [ring](toolkit::Div& r, float p) -> toolkit::Div& { return draw_focus_ring(r, ring, p); });
}

}  // namespace kestrov_ide::kit
