#include "app/workspace/timeline_list/turn_text_parts.h"

#include <string_view>

#include "kernel/json_text.h"

namespace kestrov_ide::workspace::timeline_list {

namespace {
// What a prompt places before chat context it carries; that part is not the user's text.
constexpr std::string_view CHAT_CONTEXT_PREAMBLE = "[Chat context]\n";
}  // namespace

std::vector<std::string> turn_text_parts(const kestrov_kernel::Json& content) {
  std::vector<std::string> texts;
  if (!content.is_array()) return texts;
  for (const kestrov_kernel::Json& part : content) {
    if (!part.is_object()) continue;
    const auto text = part.find("text");
    if (text == part.end() || !text->is_string()) continue;
    const auto& value = text->get_ref<const std::string&>();
    if (value.starts_with(CHAT_CONTEXT_PREAMBLE)) continue;
    texts.push_back(value);
  }
  return texts;
}

}  // namespace kestrov_ide::workspace::timeline_list
