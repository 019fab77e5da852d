#include "toolkit/input/key_context.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>

namespace toolkit {

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool is_identifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace

KeyContext& KeyContext::add(std::string_view identifier) {
  if (!contains(identifier)) identifiers_.emplace_back(identifier);
  return *this;
}

KeyContext& KeyContext::set(std::string_view key, std::string_view value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = value;
      return *this;
    }
  }
  entries_.emplace_back(key, value);
  return *this;
}

bool KeyContext::contains(std::string_view identifier) const {
  return std::find(identifiers_.begin(), identifiers_.end(), identifier) != identifiers_.end();
}

std::optional<std::string_view> KeyContext::get(std::string_view key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return entry.second;
  }
  return std::nullopt;
}

std::expected<KeyBindingContextPredicate, KeyBindingError> KeyBindingContextPredicate::parse(
    std::string_view text) {
  auto fail = [&](std::string_view reason) {
    return std::unexpected(
        KeyBindingError{fmt::format("invalid key context \"{}\": {}", text, reason)});
  };
  KeyBindingContextPredicate predicate;
  predicate.text_ = std::string(trim(text));
  if (predicate.text_.empty()) return fail("the text is empty");

  std::string_view rest = predicate.text_;
  for (;;) {
    auto split = rest.find("&&");
    std::string_view term_text = trim(rest.substr(0, split));
    Term term;
    if (auto op = term_text.find("=="); op != std::string_view::npos) {
      term = {Term::Kind::Equal, std::string(trim(term_text.substr(0, op))),
              std::string(trim(term_text.substr(op + 2)))};
    } else if (auto op = term_text.find("!="); op != std::string_view::npos) {
      term = {Term::Kind::NotEqual, std::string(trim(term_text.substr(0, op))),
              std::string(trim(term_text.substr(op + 2)))};
    } else if (term_text.starts_with('!')) {
      term = {Term::Kind::NotIdentifier, std::string(trim(term_text.substr(1))), {}};
    } else {
      term = {Term::Kind::Identifier, std::string(term_text), {}};
    }
    bool compares = term.kind == Term::Kind::Equal || term.kind == Term::Kind::NotEqual;
    if (!is_identifier(term.name) || (compares && !is_identifier(term.value))) {
      return fail(fmt::format("\"{}\" is not a context term", term_text));
    }
    predicate.terms_.push_back(std::move(term));
    if (split == std::string_view::npos) break;
    rest = rest.substr(split + 2);
  }
  return predicate;
}

bool KeyBindingContextPredicate::eval(const KeyContext& context) const {
  for (const auto& term : terms_) {
    switch (term.kind) {
      case Term::Kind::Identifier:
        if (!context.contains(term.name)) return false;
        break;
      case Term::Kind::NotIdentifier:
        if (context.contains(term.name)) return false;
        break;
      case Term::Kind::Equal:
        if (context.get(term.name) != std::optional<std::string_view>(term.value)) return false;
        break;
      case Term::Kind::NotEqual:
        if (context.get(term.name) == std::optional<std::string_view>(term.value)) return false;
        break;
    }
  }
  return true;
}

std::optional<std::size_t> KeyBindingContextPredicate::deepest_match(
    std::span<const KeyContext> path) const {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (eval(path[i - 1])) return i;
  }
  return std::nullopt;
}

}  // namespace toolkit
