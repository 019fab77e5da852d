#include "app/workspace/timeline_list/row_render_state.h"

#include <algorithm>

#include "app/workspace/chat_area_values.h"

namespace kestrov_ide::workspace::timeline_list {

namespace {
constexpr std::uint8_t DEFAULT_READING_SIZE = 15;
}  // namespace

std::uint8_t reading_text_size(std::optional<std::uint8_t> setting) {
  return setting ? std::clamp<std::uint8_t>(*setting, 13, 18) : DEFAULT_READING_SIZE;
}

float reading_column_width(std::optional<std::uint8_t> setting) {
  // The column lines up with the composer under it.
  return composer_width(setting);
}

}  // namespace kestrov_ide::workspace::timeline_list
