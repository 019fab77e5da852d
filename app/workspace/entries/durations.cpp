// Stand-in until duration texts are built.
#include "app/workspace/entries/durations.h"

#include <string>

namespace kestrov_ide::workspace::entries {

std::string format_duration_ms(std::uint64_t milliseconds) {
  return std::to_string(milliseconds) + " ms";
}
std::optional<std::string> find_preview_shot(std::string_view) {
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::entries
