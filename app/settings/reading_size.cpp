#include "app/settings/reading_size.h"

#include <algorithm>

namespace kestrov_ide::settings {

namespace {

std::optional<std::uint8_t> stored_form(int size) {
  if (size == READING_SIZE_DEFAULT) return std::nullopt;
  return static_cast<std::uint8_t>(size);
}

}  // namespace

std::optional<std::uint8_t> reading_size_bigger(std::optional<std::uint8_t> stored) {
  if (!stored) return READING_SIZE_DEFAULT + 1;
  return stored_form(std::clamp<int>(*stored, READING_SIZE_MIN, READING_SIZE_MAX - 1) + 1);
}

std::optional<std::uint8_t> reading_size_smaller(std::optional<std::uint8_t> stored) {
  if (!stored) return READING_SIZE_DEFAULT - 1;
  const int lower = std::clamp<int>(*stored, READING_SIZE_MIN, READING_SIZE_MAX) - 1;
  return stored_form(std::max<int>(lower, READING_SIZE_MIN));
}

}  // namespace kestrov_ide::settings
