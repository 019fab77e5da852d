#include "engine/app_tools/app_tool_calls.h"

#include <array>
#include <string_view>

#include <fmt/format.h>

#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::app_tools {

using kestrov_kernel::Json;

namespace {

// The string at `pointer`, trimmed; empty when missing or not a string.
std::string trimmed_argument(const Json& params, const char* pointer) {
  const Json::json_pointer at(pointer);
  if (!params.contains(at)) return {};
  const Json& value = params.at(at);
  if (!value.is_string()) return {};
  return std::string(kestrov_kernel::trim_unicode(value.get_ref<const std::string&>()));
}

Json answer_next_step(const Json& params) {
  std::string recap = trimmed_argument(params, "/arguments/recap");
  std::string ask = trimmed_argument(params, "/arguments/ask");
  const Json::json_pointer replies_at("/arguments/replies");
  bool has_replies = params.contains(replies_at) && params.at(replies_at).is_array() &&
                     !params.at(replies_at).empty();
  if (recap.empty()) return dynamic_tool_call_result(false, "recap is required.");
  if (has_replies && ask.empty()) {
    return dynamic_tool_call_result(
        false, "replies need an ask: give the question they answer, or leave replies out.");
  }
  return dynamic_tool_call_result(
      true,
      "The card is shown under your answer. Now write your final answer to the user, complete "
      "on its own, without repeating the card's question.");
}

Json answer_propose_session(const Json& params) {
  std::string title = trimmed_argument(params, "/arguments/title");
  std::string prompt = trimmed_argument(params, "/arguments/prompt");
  if (title.empty() || prompt.empty()) {
    return dynamic_tool_call_result(false, "Both title and prompt are required.");
  }
  return dynamic_tool_call_result(
      true, fmt::format("The proposal \"{}\" is shown to the user as a card. They decide whether "
                        "to start it as a new session or have you do it here; do not start it "
                        "yourself. Carry on with the current task.",
                        title));
}

}  // namespace

bool is_preview_tool_call(const Json& params) {
  static constexpr std::array<std::string_view, 6> PREVIEW_TOOLS = {
      "preview_open",  "preview_type",    "preview_read",
      "preview_click", "preview_console", "preview_screenshot"};
  const std::string* tool = kestrov_kernel::string_member(params, "tool");
  if (!tool) return false;
  for (std::string_view name : PREVIEW_TOOLS) {
    if (*tool == name) return true;
  }
  return false;
}

std::optional<Json> answer_card_tool_call(const Json& params) {
  const std::string* tool = kestrov_kernel::string_member(params, "tool");
  if (!tool) return std::nullopt;
  if (*tool == "next_step") return answer_next_step(params);
  if (*tool == "propose_session") return answer_propose_session(params);
  return std::nullopt;
}

Json dynamic_tool_call_result(bool success, const std::string& text,
                              const std::vector<std::string>& image_urls) {
  Json items = Json::array();
  Json text_item = Json::object();
  text_item["type"] = "inputText";
  text_item["text"] = text;
  items.push_back(std::move(text_item));
  for (const std::string& url : image_urls) {
    Json image = Json::object();
    image["type"] = "inputImage";
    image["imageUrl"] = url;
    items.push_back(std::move(image));
  }
  Json result = Json::object();
  result["contentItems"] = std::move(items);
  result["success"] = success;
  return result;
}

}  // namespace kestrov_ide_engine::app_tools
