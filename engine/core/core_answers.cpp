#include "engine/core/core_answers.h"
#include "kernel/text.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::core {

using kestrov_kernel::Json;

std::string trimmed_text(std::string_view text) {
  return std::string(kestrov_kernel::trim_unicode(text));
}

std::expected<Json, std::string> required_member(const Json& answer, const char* key) {
  if (!answer.is_object()) return std::unexpected(std::string("invalid type: expected a map"));
  auto it = answer.find(key);
  if (it == answer.end()) return std::unexpected(fmt::format("missing field `{}`", key));
  return *it;
}

}  // namespace kestrov_ide_engine::core
