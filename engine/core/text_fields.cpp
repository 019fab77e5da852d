#include "engine/core/text_fields.h"

#include "kernel/text.h"

namespace kestrov_ide_engine::core {

std::vector<std::string_view> split_fields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = std::string_view::npos;
  std::size_t pos = 0;
  while (pos < line.size()) {
    std::size_t at = pos;
    bool space = kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(line, pos));
    if (!space && start == std::string_view::npos) start = at;
    if (space && start != std::string_view::npos) {
      fields.push_back(line.substr(start, at - start));
      start = std::string_view::npos;
    }
  }
  if (start != std::string_view::npos) fields.push_back(line.substr(start));
  return fields;
}

}  // namespace kestrov_ide_engine::core
