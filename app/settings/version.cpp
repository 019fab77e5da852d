#include "app/settings/version.h"

#include <algorithm>
#include <charconv>
#include <compare>

#include "kernel/text.h"

namespace kestrov_ide::settings {
namespace {

std::uint64_t part_number(std::string_view part) {
  if (part.starts_with('+')) part.remove_prefix(1);
  std::uint64_t value = 0;
  auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || err != std::errc() || end != part.data() + part.size()) return 0;
  return value;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

// Numeric identifiers by value, whatever their length.
std::strong_ordering compare_numeric(std::string_view a, std::string_view b) {
  auto strip = [](std::string_view s) {
    std::size_t zeros = s.find_first_not_of('0');
    return zeros == std::string_view::npos ? std::string_view() : s.substr(zeros);
  };
  a = strip(a);
  b = strip(b);
  if (a.size() != b.size()) return a.size() <=> b.size();
  return a <=> b;
}

// Pre-release order: dot-separated identifiers from the left; numbers by value and
// below words; words byte-wise; with all equal, the tag with fewer identifiers is lower.
std::strong_ordering compare_tags(std::string_view a, std::string_view b) {
  for (;;) {
    std::size_t a_dot = a.find('.');
    std::size_t b_dot = b.find('.');
    std::string_view a_id = a.substr(0, a_dot);
    std::string_view b_id = b.substr(0, b_dot);
    bool a_num = all_digits(a_id);
    bool b_num = all_digits(b_id);
    std::strong_ordering order =
        a_num && b_num   ? compare_numeric(a_id, b_id)
        : a_num != b_num ? (a_num ? std::strong_ordering::less : std::strong_ordering::greater)
                         : a_id <=> b_id;
    if (order != 0) return order;
    bool a_more = a_dot != std::string_view::npos;
    bool b_more = b_dot != std::string_view::npos;
    if (!a_more || !b_more) return a_more <=> b_more;
    a.remove_prefix(a_dot + 1);
    b.remove_prefix(b_dot + 1);
  }
}

}  // namespace

ParsedVersion parse_version(std::string_view text) {
  text = kestrov_kernel::trim_unicode(text);
  while (text.starts_with('v')) text.remove_prefix(1);
  ParsedVersion out;
  std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    out.tag = std::string(text.substr(dash + 1));
    text = text.substr(0, dash);
  }
  for (;;) {
    std::size_t dot = text.find('.');
    out.numbers.push_back(part_number(text.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return out;
}

bool version_is_newer(std::string_view candidate, std::string_view current) {
  ParsedVersion a = parse_version(candidate);
  ParsedVersion b = parse_version(current);
  std::size_t n = std::max(a.numbers.size(), b.numbers.size());
  a.numbers.resize(n, 0);
  b.numbers.resize(n, 0);
  if (a.numbers != b.numbers) return a.numbers > b.numbers;
  if (!a.tag || !b.tag) return !a.tag && b.tag;
  return compare_tags(*a.tag, *b.tag) > 0;
}

}  // namespace kestrov_ide::settings
