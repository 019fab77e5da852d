#pragma once

#include <optional>
#include <string>
#include <string_view>

// Turns a language model's answer to "a concise 3 to 7 word session title" into a title the
// session lists can show.
namespace kestrov_ide_engine::cloud {

// The title in the answer, or none when it carries no usable title: the first non-blank
// line without decoration, a leading label ("Title:", "Tiêu đề:" …), repeated white space and
// end punctuation; placeholders ("N/A", "New chat" …) give none; a title longer than 72
// characters is cut at a word and ends with "…".
std::optional<std::string> clean_generated_title(std::string_view answer);

// Removes, at both ends, white space, the ASCII " # ' * - and backquote, « », ‘ ’, “ ” and •.
std::string_view trim_title_decoration(std::string_view text);

// Removes, at both ends, white space, the ASCII " ' * and backquote, « » and “ ”.
std::string_view trim_title_quotes(std::string_view text);

}  // namespace kestrov_ide_engine::cloud
