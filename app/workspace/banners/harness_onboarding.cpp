#include "app/workspace/banners/harness_onboarding.h"

#include <string>
#include <utility>

#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/tone.h"
#include "kernel/bilingual.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::banners {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// The page keeps its own colours: the introduction reads the same whatever the theme's
// text colours are.
std::uint32_t fixed(const toolkit::App& app, std::uint32_t light, std::uint32_t dark) {
  return kit::theme_is_dark(app) ? dark : light;
}

toolkit::Div& header(const toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_col()
      .items_center()
      .gap(px(10))
      .child(toolkit::div()
                 .flex()
                 .items_center()
                 .justify_center()
                 .flex_none()
                 .size(px(48))
                 .rounded(px(14))
                 .bg(kit::tone_soft_color(kit::Tone::Brand, app))
                 .border(1)
                 .border_color(kit::tone_tint_color(kit::Tone::Brand, app))
                 .child(widgets::svg_icon("brain").size(px(16)).text_color(
                     kit::rgb_to_hsla(fixed(app, 0x3B5BFD, 0x6D8BFF)))))
      .child(kit::badge(tr("Đề xuất", "Recommended"), kit::Tone::Brand, false, app))
      .child(toolkit::div()
                 .text_size(px(22))
                 .font_weight(600)
                 .text_center()
                 .text_color(kit::rgb_to_hsla(fixed(app, 0x09090B, 0xF4F4F6)))
                 .child("Roverar (DeepSeek Roverar)"))
      .child(toolkit::div()
                 .max_w(px(460))
                 .whitespace_normal()
                 .text_size(px(14))
                 .text_center()
                 .text_color(kit::rgb_to_hsla(fixed(app, 0x52525B, 0xBABDC6)))
                 .child(std::string(
                     tr("Roverar điều phối vòng lặp tự kiểm chứng, chạy song song và xử lý dự án "
                        "nhiều bước sâu hơn Agent thường.",
                        "Roverar orchestrates self-verifying loops and multi-step engineering "
                        "workflows beyond standard Agent turns."))));
}

}  // namespace

toolkit::Div& harness_onboarding(toolkit::AnyElement harness_section, const toolkit::App& app) {
  return toolkit::div()
      .id("harness-onboarding")
      .flex()
      .flex_col()
      .flex_1()
      .items_center()
      .justify_center()
      .overflow_scroll()
      .overflow_x_hidden()
      .padding_x(px(24))
      .padding_y(px(32))
      .child(toolkit::div()
                 .flex()
                 .flex_col()
                 .w_full()
                 .max_w(px(560))
                 .gap(px(18))
                 .child(header(app))
                 .child(std::move(harness_section)));
}

}  // namespace kestrov_ide::workspace::banners
