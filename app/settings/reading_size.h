#pragma once

#include <cstdint>
#include <optional>

// The text size of the reading views: 13 to 18 points, the default 15 kept as no value, so
// a state file only names a size the user chose.
namespace kestrov_ide::settings {

inline constexpr std::uint8_t READING_SIZE_DEFAULT = 15;
inline constexpr std::uint8_t READING_SIZE_MIN = 13;
inline constexpr std::uint8_t READING_SIZE_MAX = 18;

// One step up or down from the stored value (any stored value is first brought within the
// bounds); both ends stay where they are.
std::optional<std::uint8_t> reading_size_bigger(std::optional<std::uint8_t> stored);
std::optional<std::uint8_t> reading_size_smaller(std::optional<std::uint8_t> stored);

}  // namespace kestrov_ide::settings
