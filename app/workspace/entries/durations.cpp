#include "app/workspace/entries/durations.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "kernel/paths.h"

namespace kestrov_ide::workspace::entries {

namespace {

// Below this a duration reads in tenths of a second; 59,950 ms would round to "60.0s".
constexpr std::uint64_t TENTHS_BELOW_MS = 59'950;
constexpr std::uint64_t DAY_SECONDS = 86'400;
constexpr std::uint64_t HOUR_SECONDS = 3'600;
// A screenshot's file name keeps at most this many characters of the step's name.
constexpr std::size_t SHOT_STEM_LIMIT = 48;

bool is_stem_character(char c) {
  return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The file name (without ".png") a preview step's screenshot is saved under.
std::string preview_shot_stem(std::string_view step_text) {
  std::string stem;
  for (const char c : step_text) {
    if (stem.size() == SHOT_STEM_LIMIT) break;
    if (is_stem_character(c)) stem += c;
  }
  const std::size_t first = stem.find_first_not_of('-');
  if (first == std::string::npos) return "page";
  const std::size_t last = stem.find_last_not_of('-');
  return stem.substr(first, last - first + 1);
}

}  // namespace

std::string format_duration_ms(std::uint64_t milliseconds) {
  if (milliseconds < TENTHS_BELOW_MS) {
    const std::uint64_t tenths = (milliseconds + 50) / 100;
    return fmt::format("{}.{}s", tenths / 10, tenths % 10);
  }
  const std::uint64_t secs = std::max<std::uint64_t>(milliseconds / 1000, 60);
  const std::uint64_t days = secs / DAY_SECONDS;
  const std::uint64_t hours = secs % DAY_SECONDS / HOUR_SECONDS;
  const std::uint64_t minutes = secs % HOUR_SECONDS / 60;
  const std::uint64_t seconds = secs % 60;
  if (days > 0) return fmt::format("{}d {}h {}m {}s", days, hours, minutes, seconds);
  if (secs >= HOUR_SECONDS) return fmt::format("{}h {}m {}s", hours, minutes, seconds);
  return fmt::format("{}m {}s", minutes, seconds);
}

std::optional<std::string> find_preview_shot(std::string_view step_text) {
  const std::optional<std::filesystem::path> data = kestrov_kernel::ide_data_dir();
  if (!data) return std::nullopt;
  const std::filesystem::path shot =
      *data / "preview-shots" / (preview_shot_stem(step_text) + ".png");
  std::error_code error;
  if (!std::filesystem::is_regular_file(shot, error) || ::access(shot.c_str(), R_OK) != 0)
    return std::nullopt;
  return shot.string();
}

}  // namespace kestrov_ide::workspace::entries
