#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Grapheme, word and character steps through UTF-8 text, for carets and selections.
// Offsets are bytes; every offset these functions return is on a grapheme boundary
// when the one passed in was.
namespace widgets {

// `bytes` with every invalid sequence replaced by U+FFFD.
std::string sanitize_utf8(std::string_view bytes);

// The boundary of the grapheme cluster after `offset` (the text's size at the end).
std::size_t next_grapheme(std::string_view text, std::size_t offset);
// The boundary of the grapheme cluster before `offset` (0 at the start).
std::size_t previous_grapheme(std::string_view text, std::size_t offset);

// Ctrl+Right: over spaces, then over one run of word characters or of punctuation.
std::size_t next_word_end(std::string_view text, std::size_t offset);
// Ctrl+Left: back over spaces, then over one run of word characters or of punctuation.
std::size_t previous_word_start(std::string_view text, std::size_t offset);
// The run of one kind (word characters, punctuation or spaces) at `offset`, as a double
// click selects it: [first, second).
std::pair<std::size_t, std::size_t> word_at(std::string_view text, std::size_t offset);

// The line around `offset`, without its line break: [first, second).
std::pair<std::size_t, std::size_t> line_at(std::string_view text, std::size_t offset);

// Unicode scalar values in `text`.
std::size_t count_chars(std::string_view text);
// The byte offset after `chars` scalar values of `text`, at most its size.
std::size_t offset_of_char(std::string_view text, std::size_t chars);

}  // namespace widgets
