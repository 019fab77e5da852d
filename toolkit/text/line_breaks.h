#pragma once

#include <string_view>
#include <vector>

namespace toolkit {

// Byte offsets where a line may start (after a space, a hyphen, between ideographs…),
// following the Unicode line breaking rules; always ends with the text's length.
std::vector<std::size_t> line_break_offsets(std::string_view paragraph);

}  // namespace toolkit
