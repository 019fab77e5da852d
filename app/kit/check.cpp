#include "app/kit/check.h"

#include <algorithm>

#include "app/kit/click_toggle.h"
#include "app/kit/palette.h"
#include "app/kit/transition.h"
#include "toolkit/element/animated.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/icons/icon.h"
#include "widgets/toggle.h"

namespace kestrov_ide::kit {

namespace {

constexpr std::size_t BRAND = 17;
constexpr std::size_t INPUT_BORDER = 32;
constexpr std::size_t ON_BRAND = 23;

}  // namespace

Check& Check::create(toolkit::ElementId id) {
  return toolkit::frame_arena().make<Check>(std::move(id));
}

toolkit::AnyElement Check::build(toolkit::FrameContext& cx) {
  using toolkit::px;
  const toolkit::App& app = cx.app();
  const toolkit::Hsla brand = palette_color(app, BRAND);
  const toolkit::Hsla off_border = palette_color(app, INPUT_BORDER);
  const toolkit::Hsla mark = palette_color(app, ON_BRAND);

  toolkit::Div& box = toolkit::div()
                          .id(id_)
                          .flex_none()
                          .size(px(16))
                          .rounded(px(4))
                          .border(1)
                          .flex()
                          .items_center()
                          .justify_center()
                          .cursor_pointer()
                          // Checked reads out as selected.
                          .role(toolkit::Role::CheckBox)
                          .selected(checked_);
  widgets::attach_toggle(box, id_, {.checked = checked_, .on_toggle = clicked(on_click_)}, cx);
  return toolkit::with_spring(
      box, "box", checked_ ? 1.0f : 0.0f, motion_spring(TOGGLE_SPRING),
      [=](toolkit::Div& b, float value) -> toolkit::Div& {
        const float p = std::clamp(value, 0.0f, 1.0f);
        return b.bg(brand.fade(p))
            .border_color(lerp_hsla(off_border, brand, p))
            .child(widgets::icon(widgets::IconName::Check).size(px(14)).text_color(mark.fade(p)));
      });
}

}  // namespace kestrov_ide::kit
