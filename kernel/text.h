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

// The index of the first byte that does not start a valid UTF-8 sequence (overlong forms,
// surrogates and code points above U+10FFFF included), or none for valid text.
std::optional<std::size_t> first_invalid_utf8(std::string_view text);

}  // namespace kestrov_kernel
