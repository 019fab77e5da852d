#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Tests on single words of a command line, shared by the readers of command lines.
namespace kestrov_ide::workspace::steps {

inline bool one_of(std::string_view word, std::span<const std::string_view> list) {
  return std::ranges::find(list, word) != list.end();
}

inline bool is_ascii_digits(std::string_view word) {
  return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= '0' && c <= '9'; });
}

// "NAME=value": the name, when the word assigns a shell variable.
inline std::optional<std::string_view> assigned_name(std::string_view word) {
  auto eq = word.find('=');
  if (eq == std::string_view::npos || eq == 0) return std::nullopt;
  std::string_view name = word.substr(0, eq);
  bool identifier = std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  if (!identifier) return std::nullopt;
  return name;
}

// "<in", ">out", "2>err", "2>&1".
inline bool is_redirection(std::string_view word) {
  auto first = word.find_first_not_of("0123456789");
  return first != std::string_view::npos && (word[first] == '<' || word[first] == '>');
}

// A word that cannot name a program: an option, a number, or punctuation such as a glob.
inline bool cannot_name_program(std::string_view word) {
  if (word.empty() || word.front() == '-' || is_ascii_digits(word)) return true;
  return word.find_first_not_of("*+-./=@~") == std::string_view::npos;
}

// ASCII digits as an unsigned number; none when empty or when it does not fit in 64 bits.
inline std::optional<std::uint64_t> read_decimal(std::string_view digits) {
  if (!is_ascii_digits(digits)) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    auto d = static_cast<std::uint64_t>(c - '0');
    if (value > (UINT64_MAX - d) / 10) return std::nullopt;
    value = value * 10 + d;
  }
  return value;
}

}  // namespace kestrov_ide::workspace::steps
