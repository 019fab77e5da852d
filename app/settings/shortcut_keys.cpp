#include "app/settings/shortcut_keys.h"

#include <utility>

namespace kestrov_ide::settings {

std::string custom_shortcut_keys(std::string_view keys) {
  std::string out;
  out.reserve(keys.size());
  for (;;) {
    std::size_t dash = keys.find('-');
    std::string_view piece = keys.substr(0, dash);
    out += piece == "secondary" ? std::string_view("ctrl") : piece;
    if (dash == std::string_view::npos) break;
    out += '-';
    keys.remove_prefix(dash + 1);
  }
  return out;
}

kestrov_kernel::Result<toolkit::KeyBinding, toolkit::KeyBindingError> bind_custom_shortcut(
    std::string_view keys, toolkit::BoxedAction action) {
  return toolkit::KeyBinding::parse(custom_shortcut_keys(keys), std::move(action));
}

}  // namespace kestrov_ide::settings
