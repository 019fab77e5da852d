#include "engine/mapping/item_text.h"

#include "kernel/json_text.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

std::string truncate_chars(std::string_view text, std::size_t limit) {
  if (kestrov_kernel::count_chars(text) <= limit) return std::string(text);
  if (limit == 0) return {};
  std::string cut(kestrov_kernel::first_chars(text, limit - 1));
  cut += "\u2026";
  return cut;
}

std::optional<std::string> value_preview(const kestrov_kernel::Json& value, std::size_t limit) {
  if (value.is_null()) return std::nullopt;
  if (value.is_string()) {
    std::string_view trimmed = kestrov_kernel::trim_unicode(value.get_ref<const std::string&>());
    if (trimmed.empty()) return std::nullopt;
    return truncate_chars(trimmed, limit);
  }
  if ((value.is_array() || value.is_object()) && value.empty()) return std::nullopt;
  try {
    // Strings from the core may hold invalid UTF-8; replace rather than fail.
    return truncate_chars(
        value.dump(-1, ' ', false, kestrov_kernel::Json::error_handler_t::replace), limit);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool is_user_rejection(std::string_view text) {
  return kestrov_kernel::ascii_lower(text).find("user rejected mcp tool call") != std::string::npos;
}

std::string sanitize_file_stem(std::string_view text) {
  std::string stem;
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = kestrov_kernel::decode_utf8(text, pos);
    bool keep =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    stem.push_back(keep ? static_cast<char>(c) : '_');
  }
  return stem;
}

bool is_blank(std::string_view text) {
  return kestrov_kernel::trim_unicode(text).empty();
}

}  // namespace kestrov_ide_engine::mapping
