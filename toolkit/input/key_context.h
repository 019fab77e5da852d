#pragma once

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/input/keystroke.h"

namespace toolkit {

// What an element declares about itself for key bindings: identifiers ("Workspace",
// "Terminal") and key/value entries ("mode" = "full").
class KeyContext {
 public:
  KeyContext() = default;
  // One identifier.
  KeyContext(std::string_view identifier) { add(identifier); }  // NOLINT: implicit
  KeyContext(const char* identifier) : KeyContext(std::string_view(identifier)) {}  // NOLINT

  KeyContext& add(std::string_view identifier);
  KeyContext& set(std::string_view key, std::string_view value);

  bool contains(std::string_view identifier) const;
  std::optional<std::string_view> get(std::string_view key) const;
  bool empty() const { return identifiers_.empty() && entries_.empty(); }

 private:
  std::vector<std::string> identifiers_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

// The context a key binding asks for: terms joined by "&&", each an identifier
// ("Terminal"), a negated identifier ("!Editor"), or a comparison of an entry
// ("mode == full", "mode != full"). All terms must hold in one element's context.
class KeyBindingContextPredicate {
 public:
  static std::expected<KeyBindingContextPredicate, KeyBindingError> parse(std::string_view text);

  bool eval(const KeyContext& context) const;
  // The depth (1 for the outermost) of the deepest context of a focus path
  // (outermost first) in which the predicate holds; nullopt when it holds in none.
  std::optional<std::size_t> deepest_match(std::span<const KeyContext> path) const;

  const std::string& text() const { return text_; }
  friend bool operator==(const KeyBindingContextPredicate& a, const KeyBindingContextPredicate& b) {
    return a.terms_ == b.terms_;
  }

 private:
  struct Term {
    enum class Kind { Identifier, NotIdentifier, Equal, NotEqual } kind;
    std::string name;
    std::string value;
    friend bool operator==(const Term&, const Term&) = default;
  };

  std::string text_;
  std::vector<Term> terms_;
};

}  // namespace toolkit
