#include "toolkit/input/keystroke.h"

#include <fmt/format.h>
#include <array>
#include <cctype>

#include "kernel/text.h"

namespace toolkit {

namespace {

constexpr std::array<std::string_view, 15> NAMED_KEYS = {
    "enter", "escape", "tab",      "space", "backspace", "delete", "insert", "home",
    "end",   "pageup", "pagedown", "up",    "down",      "left",   "right"};

bool is_function_key(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'f') return false;
  int number = 0;
  for (char c : key.substr(1)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return key[1] != '0' && number >= 1 && number <= 24;
}

bool is_named_key(std::string_view key) {
  for (auto named : NAMED_KEYS) {
    if (key == named) return true;
  }
  return is_function_key(key);
}

// Exactly one UTF-8 character that is neither white space nor a control character.
bool is_single_character(std::string_view text) {
  std::size_t pos = 0;
  char32_t c = kestrov_kernel::decode_utf8(text, pos);
  if (pos != text.size()) return false;
  return c != 0xFFFD && c >= 0x21 && c != 0x7F && !kestrov_kernel::is_unicode_whitespace(c);
}

KeyBindingError error(std::string_view text, std::string_view reason) {
  return {fmt::format("invalid keystroke \"{}\": {}", text, reason)};
}

// Sets the modifier named `piece`; false when it is not a modifier.
bool set_modifier(Modifiers& modifiers, std::string_view piece, bool& repeated) {
  bool* flag = nullptr;
  if (piece == "ctrl" || piece == "secondary") {
    flag = &modifiers.control;
  } else if (piece == "alt") {
    flag = &modifiers.alt;
  } else if (piece == "shift") {
    flag = &modifiers.shift;
  } else if (piece == "cmd" || piece == "super") {
    flag = &modifiers.platform;
  } else if (piece == "fn") {
    flag = &modifiers.function;
  } else {
    return false;
  }
  repeated = *flag;
  *flag = true;
  return true;
}

bool is_punctuation(std::string_view key) {
  return key.size() == 1 && !std::isalnum(static_cast<unsigned char>(key[0])) &&
         static_cast<unsigned char>(key[0]) < 0x80;
}

}  // namespace

std::expected<Keystroke, KeyBindingError> Keystroke::parse(std::string_view text) {
  std::string_view trimmed = kestrov_kernel::trim_unicode(text);
  if (trimmed.empty()) return std::unexpected(error(text, "the text is empty"));
  for (char c : trimmed) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      return std::unexpected(error(text, "only one keystroke is allowed, not a sequence"));
    }
  }

  std::string_view modifier_part;
  std::string_view key_part;
  if (trimmed == "-") {
    key_part = trimmed;
  } else if (trimmed.size() > 1 && trimmed.ends_with("--")) {
    // "ctrl--": the key is the minus key.
    key_part = trimmed.substr(trimmed.size() - 1);
    modifier_part = trimmed.substr(0, trimmed.size() - 2);
    if (modifier_part.empty()) return std::unexpected(error(text, "a modifier is missing"));
  } else if (auto dash = trimmed.rfind('-'); dash != std::string_view::npos) {
    key_part = trimmed.substr(dash + 1);
    modifier_part = trimmed.substr(0, dash);
    if (modifier_part.empty()) return std::unexpected(error(text, "a modifier is empty"));
    if (key_part.empty())
      return std::unexpected(error(text, "the key after the modifiers is missing"));
  } else {
    key_part = trimmed;
  }

  Keystroke keystroke;
  std::size_t start = 0;
  while (!modifier_part.empty() && start <= modifier_part.size()) {
    auto end = modifier_part.find('-', start);
    if (end == std::string_view::npos) end = modifier_part.size();
    std::string piece = kestrov_kernel::ascii_lower(modifier_part.substr(start, end - start));
    if (piece.empty()) return std::unexpected(error(text, "a modifier is empty"));
    bool repeated = false;
    if (!set_modifier(keystroke.modifiers, piece, repeated)) {
      return std::unexpected(error(text, fmt::format("\"{}\" is not a modifier", piece)));
    }
    if (repeated) {
      return std::unexpected(error(text, fmt::format("the modifier \"{}\" is repeated", piece)));
    }
    start = end + 1;
  }

  std::string key = kestrov_kernel::ascii_lower(key_part);
  if (is_named_key(key) || is_single_character(key_part)) {
    keystroke.key = std::move(key);
    return keystroke;
  }
  return std::unexpected(error(text, fmt::format("\"{}\" is not a key", key_part)));
}

bool Keystroke::matches(const Keystroke& typed) const {
  if (typed.key == key && typed.modifiers == modifiers) return true;
  if (modifiers.shift || !typed.modifiers.shift || !is_punctuation(key)) return false;
  // A binding without shift names a shifted character ("ctrl-+"): it matches the key
  // that produced that character with shift held, whether the platform names the key
  // unshifted ("=", giving "+") or by the character itself ("+", giving "+"). The
  // unshifted key with shift ("ctrl-shift-=" giving "+") is not "ctrl-=".
  if (!typed.key_char || *typed.key_char != key) return false;
  Modifiers without_shift = typed.modifiers;
  without_shift.shift = false;
  return without_shift == modifiers;
}

std::string Keystroke::unparse() const {
  std::string text;
  if (modifiers.control) text += "ctrl-";
  if (modifiers.alt) text += "alt-";
  if (modifiers.shift) text += "shift-";
  if (modifiers.platform) text += "cmd-";
  if (modifiers.function) text += "fn-";
  text += key;
  return text;
}

}  // namespace toolkit
