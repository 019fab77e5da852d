#include "engine/records/token_answer.h"

#include "kernel/json_text.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::records {

std::optional<CoreCredentials> parse_token_answer(std::string_view output) {
  using kestrov_kernel::Json;
  using kestrov_kernel::trim_unicode;
  Json answer = Json::parse(trim_unicode(output), nullptr, false);
  if (!answer.is_object()) return std::nullopt;
  auto token = answer.find("token");
  auto base_url = answer.find("base_url");
  if (token == answer.end() || !token->is_string()) return std::nullopt;
  if (base_url == answer.end() || !base_url->is_string()) return std::nullopt;
  std::string_view token_text = trim_unicode(token->get_ref<const std::string&>());
  std::string_view base = trim_unicode(base_url->get_ref<const std::string&>());
  while (base.ends_with('/')) base.remove_suffix(1);
  if (token_text.empty() || base.size() < 4 || !base.starts_with("http")) return std::nullopt;
  return CoreCredentials{std::string(token_text), std::string(base)};
}

}  // namespace kestrov_ide_engine::records
