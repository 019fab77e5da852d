#pragma once

#include <optional>
#include <string>
#include <string_view>

// Base64 with the standard alphabet and "=" padding.
namespace kestrov_kernel {

std::string base64_encode(std::string_view bytes);

// The decoded bytes; none when the text is not canonical padded base64 (wrong length,
// a character outside the alphabet, misplaced padding or stray bits in the last group).
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace kestrov_kernel
