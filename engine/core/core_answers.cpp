#include "engine/core/core_answers.h"
#include "kernel/text.h"

#include <fmt/format.h>

namespace kestrov_ide_engine::core {

using kestrov_kernel::Json;

std::string trimmed_text(std::string_view text) {
  return std::string(kestrov_kernel::trim_unicode(text));
}

std::expected<Json, api::EngineError> required_member(std::string_view method, const Json& answer,
                                                      const char* key) {
  if (!answer.is_object())
    return std::unexpected(bad_answer_error(method, "invalid type: expected a map"));
  auto it = answer.find(key);
  if (it == answer.end())
    return std::unexpected(bad_answer_error(method, fmt::format("missing field `{}`", key)));
  return *it;
}

}  // namespace kestrov_ide_engine::core
