#include "app/workspace/composer/paste_hint.h"

#include <fmt/format.h>

#include "app/keys/keystroke_label.h"
#include "kernel/bilingual.h"
#include "toolkit/input/keymap.h"
#include "widgets/text/input_actions.h"

namespace kestrov_ide::workspace::composer {

using kestrov_kernel::tr;

std::string paste_key_label(const toolkit::Keymap& keymap) {
  // The first binding is the one a user knows ("ctrl-v" before "shift-insert").
  for (const toolkit::KeyBinding* binding :
       keymap.bindings_for_action(toolkit::BoxedAction(widgets::input::Paste{}))) {
    if (binding->is_valid()) return format_keystroke_label(binding->keys());
  }
  return {};
}

std::string paste_image_entry_text(std::string_view key_label) {
  if (key_label.empty())
    return std::string(tr("Dán ảnh từ bộ nhớ tạm", "Paste image from clipboard"));
  return fmt::format(
      fmt::runtime(tr("Dán ảnh từ bộ nhớ tạm ({})", "Paste image from clipboard ({})")), key_label);
}

std::string attach_button_tooltip(std::string_view key_label) {
  if (key_label.empty()) {
    return std::string(tr("Đính kèm file hoặc hình ảnh (cũng có thể kéo-thả)",
                          "Attach files or images (or drag & drop)"));
  }
  return fmt::format(
      fmt::runtime(tr("Đính kèm file hoặc hình ảnh (cũng có thể dán ảnh {} hoặc kéo-thả)",
                      "Attach files or images (or paste with {} / drag & drop)")),
      key_label);
}

}  // namespace kestrov_ide::workspace::composer
