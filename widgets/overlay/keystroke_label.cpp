#include "widgets/overlay/keystroke_label.h"

#include <array>
#include <string_view>
#include <utility>

namespace widgets {

namespace {

std::string key_label(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> NAMED{{
      {"enter", "Enter"},
      {"escape", "Esc"},
      {"tab", "Tab"},
      {"space", "Space"},
      {"backspace", "Backspace"},
      {"delete", "Delete"},
      {"insert", "Insert"},
      {"home", "Home"},
      {"end", "End"},
      {"pageup", "PageUp"},
      {"pagedown", "PageDown"},
      {"up", "↑"},
      {"down", "↓"},
      {"left", "←"},
      {"right", "→"},
  }};
  for (auto [name, label] : NAMED) {
    if (key == name) return std::string(label);
  }
  std::string label(key);
  // Letters and function keys ("f2") read in capitals.
  for (char& c : label) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return label;
}

}  // namespace

std::string keystroke_label(const toolkit::Keystroke& keystroke) {
  std::string label;
  auto add = [&label](std::string_view part) {
    if (!label.empty()) label += '+';
    label += part;
  };
  const toolkit::Modifiers& held = keystroke.modifiers;
  if (held.control) add("Ctrl");
  if (held.alt) add("Alt");
  if (held.shift) add("Shift");
  if (held.platform) add("Super");
  if (held.function) add("Fn");
  add(key_label(keystroke.key));
  return label;
}

}  // namespace widgets
