#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::workspace::entries {

// How long a step took, as a command row or a card shows it.
std::string format_duration_ms(std::uint64_t milliseconds);
// The path of an existing screenshot file the named preview step left, or none.
std::optional<std::string> find_preview_shot(std::string_view step_text);

}  // namespace kestrov_ide::workspace::entries
