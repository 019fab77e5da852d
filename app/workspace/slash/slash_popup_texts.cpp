#include "app/workspace/slash/slash_popup_texts.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::slash {

using kestrov_kernel::tr;

std::string_view slash_popup_hint() {
  return tr("Lệnh nhanh (↑↓ chọn · Tab/Enter gắn lệnh · Esc bỏ qua)",
            "Slash commands (↑↓ navigate · Tab/Enter attach · Esc dismiss)");
}

std::string_view slash_skills_heading() {
  return tr("SKILL", "SKILLS");
}

std::string picked_slash_placeholder(const SlashCommand& command) {
  if (command.takes_arg()) {
    return fmt::format(
        fmt::runtime(tr("Nhập nội dung kèm /{} hoặc nhấn Enter để chạy ngay · Backspace để gỡ",
                        "Add a message for /{} or press Enter to run now · Backspace to remove")),
        command.name);
  }
  return fmt::format(fmt::runtime(tr("Nhấn Enter để chạy /{} · Backspace để gỡ",
                                     "Press Enter to run /{} · Backspace to remove")),
                     command.name);
}

}  // namespace kestrov_ide::workspace::slash
