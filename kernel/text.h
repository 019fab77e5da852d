#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Small text helpers on UTF-8 strings.
namespace kestrov_kernel {

// True for the Unicode White_Space characters (tab to carriage return, space,
// U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
bool is_unicode_whitespace(char32_t c);

// Removes Unicode white space at both ends. Invalid UTF-8 is kept as it is.
std::string_view trim_unicode(std::string_view text);

// Turns the ASCII letters A to Z into lower case; every other byte stays.
std::string ascii_lower(std::string_view text);

// Number of Unicode scalar values in valid UTF-8 (each invalid byte counts as one).
std::size_t count_chars(std::string_view text);

// The first `n` characters of `text` (whole UTF-8 sequences).
std::string_view first_chars(std::string_view text, std::size_t n);

// Decodes one UTF-8 sequence at `pos`; returns the code point and moves `pos`
// past it. An invalid byte decodes as U+FFFD and moves one byte.
char32_t decode_utf8(std::string_view text, std::size_t& pos);

// Appends the UTF-8 form of `c`; a surrogate or a value above U+10FFFF appends U+FFFD.
void append_utf8(std::string& out, char32_t c);

// The index of the first byte that does not start a valid UTF-8 sequence (overlong forms,
// surrogates and code points above U+10FFFF included), or none for valid text.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

// Calls `f` with each line of `text`, without its line end (LF or CR LF). A last line
// without a line end counts; no line follows a final line end, and empty text has none.
template <class F>
void for_each_line(std::string_view text, F f) {
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace kestrov_kernel
