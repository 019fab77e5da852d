#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Command and tool output made fit to draw: escape sequences, carriage-return rewrites and
// invalid UTF-8 cleaned, and only the lines that are shown.
namespace kestrov_ide::workspace::output_text {

std::string clean_output_text(std::string_view text);
// At most the first `lines` lines (0 counts as 1), cleaned; "\n…" ends it when non-blank text
// was cut off.
std::string head_output_lines(std::string_view text, std::size_t lines);
// At most the last `lines` lines, cleaned; empty for 0.
std::string tail_output_lines(std::string_view text, std::size_t lines);

}  // namespace kestrov_ide::workspace::output_text
