#include "app/keys/keystroke_label.h"

#include <array>
#include <utility>

namespace kestrov_ide {

namespace {

using Label = std::pair<std::string_view, std::string_view>;

constexpr std::array KEY_LABELS = {
    Label{"=", "+"},        Label{"up", "↑"},        Label{"down", "↓"},  Label{"left", "←"},
    Label{"right", "→"},    Label{"tab", "Tab"},     Label{"enter", "↵"}, Label{"space", "Space"},
    Label{"escape", "Esc"}, Label{"backspace", "⌫"},
};

// This platform's names: the "cmd" key is the Windows key on a PC keyboard.
constexpr std::array MODIFIER_LABELS = {
    Label{"ctrl", "Ctrl"}, Label{"secondary", "Ctrl"}, Label{"shift", "Shift"},
    Label{"alt", "Alt"},   Label{"cmd", "Win"},        Label{"fn", "Fn"},
};

template <std::size_t N>
std::string_view lookup(const std::array<Label, N>& labels, std::string_view piece) {
  for (const auto& [name, label] : labels) {
    if (name == piece) return label;
  }
  return {};
}

std::string key_label(std::string_view key) {
  if (auto label = lookup(KEY_LABELS, key); !label.empty()) return std::string(label);
  // ASCII letters only: the bytes of other characters are left whole.
  std::string out(key);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

std::string format_keystroke_label(std::string_view keys) {
  std::string_view modifiers;
  std::string_view key;
  if (keys.size() > 1 && keys.ends_with("--")) {
    key = "-";
    modifiers = keys.substr(0, keys.size() - 2);
  } else if (auto dash = keys.rfind('-'); dash != std::string_view::npos) {
    key = keys.substr(dash + 1);
    modifiers = keys.substr(0, dash);
  } else {
    key = keys;
  }

  std::string label;
  while (!modifiers.empty()) {
    auto dash = modifiers.find('-');
    auto piece = modifiers.substr(0, dash);
    modifiers.remove_prefix(dash == std::string_view::npos ? modifiers.size() : dash + 1);
    if (piece.empty()) continue;
    auto known = lookup(MODIFIER_LABELS, piece);
    label += known.empty() ? piece : known;
    label += '+';
  }
  label += key_label(key);
  return label;
}

}  // namespace kestrov_ide
