#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrov_ide::settings {

// This program's release, as the window shows it and update checks compare it.
inline constexpr std::string_view APP_VERSION = "1.0.32";

struct ParsedVersion {
  std::vector<std::uint64_t> numbers;
  // The text after the first "-" (possibly empty); none without a "-".
  std::optional<std::string> tag;
};

// Reads "v1.2.3-beta.1": white space trimmed, leading "v"s dropped, the numbers
// split at "."; a part that is not a decimal number counts as 0.
ParsedVersion parse_version(std::string_view text);

// Whether `candidate` is a later release than `current`. Missing numbers count as 0;
// a release is newer than its pre-releases; pre-release tags compare identifier by
// identifier, numbers as numbers ("beta.10" is newer than "beta.2").
bool version_is_newer(std::string_view candidate, std::string_view current);

}  // namespace kestrov_ide::settings
