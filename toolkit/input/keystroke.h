#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// Why a keystroke, key context or key binding text did not parse; the text says
// what is wrong and is shown to the user as it stands.
struct KeyBindingError {
  std::string text;
  friend bool operator==(const KeyBindingError&, const KeyBindingError&) = default;
};

struct Modifiers {
  bool control = false;
  bool alt = false;
  bool shift = false;
  // The "cmd" / "super" key (the Windows key on most keyboards).
  bool platform = false;
  bool function = false;

  bool any() const { return control || alt || shift || platform || function; }
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// One key press with its modifiers.
//
// Text form: modifiers then the key, joined by "-": "ctrl-shift-p", "alt-shift-space",
// "f2", "ctrl--" (the minus key), "ctrl-shift-]". Modifiers: "ctrl", "alt", "shift",
// "cmd" or "super", "fn", and "secondary" (the main command modifier: ctrl here).
// Keys: one character (letters are taken in lower case), or one of the named keys
// enter, escape, tab, space, backspace, delete, insert, home, end, pageup, pagedown,
// up, down, left, right, f1 to f24. Names are read case-insensitively.
//
// A typed keystroke from the platform names the key without shift applied ("=" for
// the key that gives "+" with shift) and carries the text it produced in `key_char`;
// without that text a shifted punctuation key matches only bindings that name shift.
struct Keystroke {
  Modifiers modifiers;
  std::string key;
  std::optional<std::string> key_char;

  static std::expected<Keystroke, KeyBindingError> parse(std::string_view text);

  // Whether the typed keystroke `typed` triggers this (a binding's) keystroke: the
  // same key and modifiers; or, for a binding without shift, a typed keystroke whose
  // shifted text is the binding's key ("ctrl-+" is typed as ctrl-shift-= giving "+").
  bool matches(const Keystroke& typed) const;

  // Same key and modifiers (the produced text is not compared).
  bool same_keys(const Keystroke& other) const {
    return modifiers == other.modifiers && key == other.key;
  }

  // The text form, modifiers in the order ctrl, alt, shift, cmd, fn.
  std::string unparse() const;
};

}  // namespace toolkit
