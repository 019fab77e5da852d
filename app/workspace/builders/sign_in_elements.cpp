#include "app/workspace/builders/sign_in_elements.h"

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/tone.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"

namespace kestrov_ide::workspace::builders {
namespace {

using kestrov_kernel::tr;
using toolkit::px;

constexpr float AUTOCOMPACT_ALPHA = 0.32f;

}  // namespace

std::string_view context_category_label(ContextCategory category) {
  switch (category) {
    case ContextCategory::SystemPrompt:
      return tr("Prompt hệ thống", "System prompt");
    case ContextCategory::SystemTools:
      return tr("Công cụ hệ thống", "System tools");
    case ContextCategory::McpInstructions:
      return tr("Hướng dẫn MCP server", "MCP server instructions");
    case ContextCategory::Skills:
      return "Skills";
    case ContextCategory::Messages:
      return tr("Tin nhắn hội thoại", "Messages");
    case ContextCategory::FreeSpace:
      return tr("Dung lượng trống", "Free space");
    case ContextCategory::AutocompactBuffer:
      break;
  }
  return tr("Vùng đệm tự nén", "Autocompact buffer");
}

toolkit::Hsla context_category_color(const toolkit::App& app, ContextCategory category) {
  switch (category) {
    case ContextCategory::SystemPrompt:
      return kit::rgb_to_hsla(0x94A3B8);
    case ContextCategory::SystemTools:
      return kit::rgb_to_hsla(0x64748B);
    case ContextCategory::McpInstructions:
      return kit::rgb_to_hsla(0x22C55E);
    case ContextCategory::Skills:
      return kit::rgb_to_hsla(0xEAB308);
    case ContextCategory::Messages:
      return kit::palette_color(app, kit::entry::ACCENT_DARK);
    case ContextCategory::FreeSpace:
      return toolkit::Hsla{0, 0, 0, 0};
    case ContextCategory::AutocompactBuffer:
      break;
  }
  return kit::palette_color(app, kit::entry::MUTED_TEXT, AUTOCOMPACT_ALPHA);
}

toolkit::Div& sign_in_feature_line(const toolkit::App& app, std::string_view icon_path,
                                   std::string_view text) {
  toolkit::Div& tile = toolkit::div()
                           .flex_none()
                           .size(px(30))
                           .rounded(px(8))
                           .bg(kit::palette_color(app, kit::entry::SOFT_GREY))
                           .flex()
                           .items_center()
                           .justify_center()
                           .child(toolkit::svg(icon_path).size(px(16)).text_color(
                               kit::palette_color(app, kit::entry::ACCENT_LIGHT)));
  return toolkit::div().flex().flex_row().items_center().w_full().gap(px(12)).child(tile).child(
      toolkit::div()
          .flex_1()
          .min_w(px(0))
          .text_size(px(14))
          .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
          .child(text));
}

std::array<FeatureLine, 3> sign_in_feature_lines() {
  return {{
      {"icons/message-circle.svg",
       tr("Mọi model của KESTROV, đổi trong một cú bấm", "Every KESTROV model, one click apart")},
      {"icons/wallet.svg",
       tr("Trả bằng ví KESTROV, không cần API key", "Paid from your KESTROV wallet, no API key")},
      {"icons/shield-check.svg",
       tr("Đăng nhập qua trình duyệt, ứng dụng không giữ mật khẩu",
          "Signed in through the browser; the app never sees your password")},
  }};
}

toolkit::Div& command_tag(const toolkit::App& app, std::string_view text) {
  const toolkit::Hsla brand = kit::palette_color(app, kit::entry::ACCENT_LIGHT);
  return toolkit::div()
      .flex_none()
      .padding_x(px(5))
      .padding_y(px(1))
      .rounded(px(5))
      .bg(brand.fade(0.15f))
      .border(1)
      .border_color(brand.fade(0.3f))
      .text_size(px(11.5f))
      .font_weight(600)
      .text_color(kit::tone_color(kit::Tone::Brand, app))
      .font_family("Geist Mono")
      .child(text);
}

}  // namespace kestrov_ide::workspace::builders
