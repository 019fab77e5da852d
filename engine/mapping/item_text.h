#pragma once

// Small text rules of the item mapping: bounded previews of free-form tool data.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// Longest texts kept from free-form tool data, in characters.
inline constexpr std::size_t TOOL_OUTPUT_CHARS = 600;
inline constexpr std::size_t TOOL_INPUT_CHARS = 220;
inline constexpr std::size_t COLLAB_PROMPT_CHARS = 180;
inline constexpr std::size_t HOOK_PROMPT_CHARS = 140;

// The text unchanged when it has at most `limit` characters; otherwise its first
// limit - 1 characters and "…", so that the result has exactly `limit` characters.
std::string truncate_chars(std::string_view text, std::size_t limit);

// A short text for a JSON value: none for null, a blank string, an empty array or an empty
// object; a string trimmed; anything else as compact JSON; cut to `limit` characters.
std::optional<std::string> value_preview(const kestrov_kernel::Json& value, std::size_t limit);

// Whether a tool's failure says that the user refused the call.
bool is_user_rejection(std::string_view text);

// ASCII letters, digits and "-" stay; every other character becomes "_".
std::string sanitize_file_stem(std::string_view text);

// Empty or only Unicode white space.
bool is_blank(std::string_view text);

}  // namespace kestrov_ide_engine::mapping
