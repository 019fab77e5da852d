#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Small text operations of the step cards: a command's one-line text, cutting, counting.
namespace kestrov_ide::workspace::steps {

// The command on one line: a shell wrapper removed, every line trimmed, blank lines dropped,
// the rest joined by single spaces.
std::string step_command_text(std::string_view command);

// At most `max_chars` characters; a longer text keeps `max_chars - 1` and ends in "…".
std::string truncate_chars(std::string_view text, std::size_t max_chars);

// The number of non-blank lines; none when there are none.
std::optional<std::uint64_t> count_nonempty_lines(std::string_view text);

// The decimal number written just before the first `marker` ("3 failed, 12 passed" with
// " passed" gives 12); none when there is no marker, no digits or the number is too big.
std::optional<std::uint64_t> number_before(std::string_view text, std::string_view marker);

// "a, b, c +2 more": the first three names and how many others, in the UI language.
std::string format_name_list(std::span<const std::string> names);

}  // namespace kestrov_ide::workspace::steps
