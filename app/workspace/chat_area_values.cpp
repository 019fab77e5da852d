#include "app/workspace/chat_area_values.h"

#include <algorithm>

namespace kestrov_ide::workspace {

namespace {
constexpr int DEFAULT_READING_SIZE = 15;
float reading_size_px(std::optional<std::uint8_t> size) {
  int steps = size ? std::clamp<int>(*size, 13, 18) : DEFAULT_READING_SIZE;
  return 52.0f * static_cast<float>(steps);
}
}  // namespace

float composer_width(std::optional<std::uint8_t> reading_size) {
  return reading_size_px(reading_size) + 48.0f;
}

float reading_width(std::optional<std::uint8_t> reading_size) {
  return reading_size_px(reading_size);
}

}  // namespace kestrov_ide::workspace
