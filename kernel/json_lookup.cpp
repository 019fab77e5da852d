#include "kernel/json_lookup.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace kestrov_kernel {

const Json* member_of(const Json& value, std::string_view key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

const std::string* string_member(const Json& value, std::string_view key) {
  const Json* member = member_of(value, key);
  if (member == nullptr || !member->is_string()) return nullptr;
  return &member->get_ref<const std::string&>();
}

std::optional<std::string> string_member_copy(const Json& value, std::string_view key) {
  const std::string* text = string_member(value, key);
  if (text == nullptr) return std::nullopt;
  return *text;
}

std::optional<std::string> non_empty_string_member(const Json& value, std::string_view key) {
  const std::string* text = string_member(value, key);
  if (text == nullptr || text->empty()) return std::nullopt;
  return *text;
}

std::vector<std::string> string_items(const Json* list) {
  std::vector<std::string> items;
  if (list == nullptr || !list->is_array()) return items;
  for (const Json& item : *list) {
    if (item.is_string()) items.push_back(item.get<std::string>());
  }
  return items;
}

std::optional<std::int64_t> json_i64(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) {
    auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(number);
  }
  if (value->is_number_integer()) return value->get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> json_u64(const Json* value) {
  if (value == nullptr) return std::nullopt;
  if (value->is_number_unsigned()) return value->get<std::uint64_t>();
  if (value->is_number_integer()) {
    auto number = value->get<std::int64_t>();
    if (number >= 0) return static_cast<std::uint64_t>(number);
  }
  return std::nullopt;
}

}  // namespace kestrov_kernel
