#include "app/kit/switch.h"

#include <algorithm>

#include "app/kit/click_toggle.h"
#include "app/kit/palette.h"
#include "app/kit/transition.h"
#include "toolkit/element/animated.h"
#include "toolkit/element/div.h"
#include "widgets/toggle.h"

namespace kestrov_ide::kit {

namespace {

constexpr std::size_t TEXT = 7;
constexpr std::size_t SECONDARY_TEXT = 8;
constexpr std::size_t TRACK_OFF = 4;
constexpr std::size_t BRAND = 17;

}  // namespace

Switch& Switch::create(toolkit::ElementId id) {
  return toolkit::frame_arena().make<Switch>(std::move(id));
}

toolkit::AnyElement Switch::build(toolkit::FrameContext& cx) {
  using toolkit::px;
  const toolkit::App& app = cx.app();
  const toolkit::Hsla off = palette_color(app, TRACK_OFF);
  const toolkit::Hsla on = palette_color(app, BRAND);
  // A white knob on a pale track in light mode; in dark mode only the lit track gets one.
  const toolkit::Hsla knob =
      theme_is_dark(app) && !on_ ? palette_color(app, SECONDARY_TEXT) : toolkit::rgb(0xFFFFFF);

  toolkit::Div& track =
      toolkit::div().id("track").flex_none().relative().w(px(30)).h(px(18)).rounded_full();
  toolkit::AnyElement animated_track = toolkit::with_spring(
      track, "track", on_ ? 1.0f : 0.0f, motion_spring(TOGGLE_SPRING),
      [=](toolkit::Div& t, float value) -> toolkit::Div& {
        const float p = std::clamp(value, 0.0f, 1.0f);
        return t.bg(lerp_hsla(off, on, p))
            .child(toolkit::div()
                       .id("knob")
                       .absolute()
                       .top(px(2))
                       .left(px(2 + 12 * p))
                       .size(px(14))
                       .rounded_full()
                       .bg(knob)
                       .shadow({toolkit::Hsla{0, 0, 0, 0.2f}, {0, 1}, 2, 0, false}));
      });

  toolkit::Div& row = toolkit::div()
                          .id(id_)
                          .flex()
                          .flex_row()
                          .items_center()
                          .flex_none()
                          .gap(px(8))
                          .text_size(px(14))
                          .text_color(palette_color(app, TEXT))
                          // On reads out as selected.
                          .role(toolkit::Role::Switch)
                          .selected(on_)
                          .disabled(disabled_);
  if (label_) row.accessible_label(*label_);
  if (disabled_) {
    row.opacity(0.45f).cursor(toolkit::CursorStyle::Arrow);
  } else {
    row.cursor_pointer();
    widgets::attach_toggle(row, id_, {.checked = on_, .on_toggle = clicked(on_click_)}, cx);
  }
  row.child(animated_track);
  if (label_) row.child(*label_);
  return row;
}

}  // namespace kestrov_ide::kit
