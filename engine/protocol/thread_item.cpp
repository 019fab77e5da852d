#include "engine/protocol/thread_item.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/protocol/record_reading.h"

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::ArrayEnd;
using kestrov_kernel::FieldSlot;
using Item = ThreadItem;

// The kind names, in the order of ThreadItem::Variant.
constexpr std::array<std::string_view, std::variant_size_v<Item::Variant>> KIND_NAMES = {
    "userMessage",
    "hookPrompt",
    "agentMessage",
    "functionCallOutput",
    "plan",
    "reasoning",
    "commandExecution",
    "fileChange",
    "mcpToolCall",
    "dynamicToolCall",
    "collabAgentToolCall",
    "subAgentActivity",
    "webSearch",
    "imageView",
    "imageGeneration",
    "sleep",
    "enteredReviewMode",
    "exitedReviewMode",
    "contextCompaction",
};

// In the positional form only defaulted fields may be left off the end.
JsonStatus read_fields(JsonIn in, std::string_view variant,
                       std::initializer_list<FieldSlot> fields) {
  return kestrov_kernel::read_variant_fields(in, TYPE_KEY, {variant, ArrayEnd::BeforeDefaulted},
                                             fields);
}

JsonStatus read_item(JsonIn in, Item::UserMessage& v) {
  return read_fields(in, "struct variant ThreadItem::UserMessage",
                     {required_field("id", v.id), optional_field("clientId", v.client_id),
                      default_field("content", v.content)});
}
JsonStatus read_item(JsonIn in, Item::HookPrompt& v) {
  return read_fields(in, "struct variant ThreadItem::HookPrompt",
                     {required_field("id", v.id), default_field("fragments", v.fragments)});
}
JsonStatus read_item(JsonIn in, Item::AgentMessage& v) {
  return read_fields(in, "struct variant ThreadItem::AgentMessage",
                     {required_field("id", v.id), default_field("text", v.text)});
}
JsonStatus read_item(JsonIn in, Item::FunctionCallOutput& v) {
  return read_fields(
      in, "struct variant ThreadItem::FunctionCallOutput",
      {required_field("id", v.id), default_field("name", v.name),
       optional_field("namespace", v.namespace_name), default_field("output", v.output)});
}
JsonStatus read_item(JsonIn in, Item::Plan& v) {
  return read_fields(in, "struct variant ThreadItem::Plan",
                     {required_field("id", v.id), default_field("text", v.text)});
}
JsonStatus read_item(JsonIn in, Item::Reasoning& v) {
  return read_fields(in, "struct variant ThreadItem::Reasoning",
                     {required_field("id", v.id), default_field("summary", v.summary),
                      default_field("content", v.content)});
}
JsonStatus read_item(JsonIn in, Item::CommandExecution& v) {
  return read_fields(
      in, "struct variant ThreadItem::CommandExecution",
      {required_field("id", v.id), required_field("command", v.command),
       default_field("cwd", v.cwd), required_field("status", v.status),
       default_field("commandActions", v.command_actions),
       optional_field("aggregatedOutput", v.aggregated_output),
       optional_field("exitCode", v.exit_code), optional_field("durationMs", v.duration_ms)});
}
JsonStatus read_item(JsonIn in, Item::FileChange& v) {
  return read_fields(in, "struct variant ThreadItem::FileChange",
                     {required_field("id", v.id), default_field("changes", v.changes),
                      required_field("status", v.status)});
}
JsonStatus read_item(JsonIn in, Item::McpToolCall& v) {
  return read_fields(
      in, "struct variant ThreadItem::McpToolCall",
      {required_field("id", v.id), required_field("server", v.server),
       required_field("tool", v.tool), required_field("status", v.status),
       default_field("arguments", v.arguments), optional_field("result", v.result),
       optional_field("error", v.error), optional_field("durationMs", v.duration_ms)});
}
JsonStatus read_item(JsonIn in, Item::DynamicToolCall& v) {
  return read_fields(
      in, "struct variant ThreadItem::DynamicToolCall",
      {required_field("id", v.id), optional_field("namespace", v.namespace_name),
       required_field("tool", v.tool), required_field("status", v.status),
       default_field("arguments", v.arguments), optional_field("contentItems", v.content_items),
       optional_field("durationMs", v.duration_ms)});
}
JsonStatus read_item(JsonIn in, Item::CollabAgentToolCall& v) {
  return read_fields(in, "struct variant ThreadItem::CollabAgentToolCall",
                     {required_field("id", v.id), default_field("tool", v.tool),
                      required_field("status", v.status), optional_field("prompt", v.prompt),
                      optional_field("model", v.model),
                      default_field("receiverThreadIds", v.receiver_thread_ids)});
}
JsonStatus read_item(JsonIn in, Item::SubAgentActivity& v) {
  return read_fields(in, "struct variant ThreadItem::SubAgentActivity",
                     {required_field("id", v.id), default_field("kind", v.kind),
                      default_field("agentPath", v.agent_path), optional_field("model", v.model),
                      optional_field("subAgentThreadId", v.sub_agent_thread_id)});
}
JsonStatus read_item(JsonIn in, Item::WebSearch& v) {
  return read_fields(in, "struct variant ThreadItem::WebSearch",
                     {required_field("id", v.id), optional_field("query", v.query),
                      optional_field("action", v.action)});
}
JsonStatus read_item(JsonIn in, Item::ImageView& v) {
  return read_fields(in, "struct variant ThreadItem::ImageView",
                     {required_field("id", v.id), default_field("path", v.path)});
}
JsonStatus read_item(JsonIn in, Item::ImageGeneration& v) {
  return read_fields(
      in, "struct variant ThreadItem::ImageGeneration",
      {required_field("id", v.id), default_field("status", v.status),
       optional_field("revisedPrompt", v.revised_prompt), optional_field("savedPath", v.saved_path),
       optional_field("failure", v.failure)});
}
JsonStatus read_item(JsonIn in, Item::Sleep& v) {
  return read_fields(in, "struct variant ThreadItem::Sleep",
                     {required_field("id", v.id), default_field("durationMs", v.duration_ms)});
}
JsonStatus read_item(JsonIn in, Item::EnteredReviewMode& v) {
  return read_fields(in, "struct variant ThreadItem::EnteredReviewMode",
                     {required_field("id", v.id), default_field("review", v.review)});
}
JsonStatus read_item(JsonIn in, Item::ExitedReviewMode& v) {
  return read_fields(in, "struct variant ThreadItem::ExitedReviewMode",
                     {required_field("id", v.id), default_field("review", v.review)});
}
JsonStatus read_item(JsonIn in, Item::ContextCompaction& v) {
  return read_fields(in, "struct variant ThreadItem::ContextCompaction",
                     {required_field("id", v.id), optional_field("savedTokens", v.saved_tokens)});
}

using KindReader = JsonStatus (*)(JsonIn, Item&);

template <std::size_t I>
JsonStatus read_kind(JsonIn in, Item& out) {
  return read_item(in, out.value.emplace<I>());
}

constexpr auto KIND_READERS = []<std::size_t... I>(std::index_sequence<I...>) {
  return std::array<KindReader, sizeof...(I)>{&read_kind<I>...};
}
(std::make_index_sequence<KIND_NAMES.size()>{});

}  // namespace

const std::string& ThreadItem::id() const {
  return std::visit([](const auto& item) -> const std::string& { return item.id; }, value);
}

JsonStatus read_json(JsonIn in, ThreadItem& out) {
  auto tag = kestrov_kernel::read_tag(in, "internally tagged enum ThreadItem");
  if (!tag) return std::unexpected(tag.error());
  for (std::size_t i = 0; i < KIND_NAMES.size(); ++i) {
    if (KIND_NAMES[i] == *tag) return KIND_READERS[i](in, out);
  }
  return std::unexpected(kestrov_kernel::unknown_variant(*tag, KIND_NAMES));
}

JsonRead<ThreadItem> parse_thread_item(Json value) {
  return read_json_value<ThreadItem>(std::move(value));
}

}  // namespace kestrov_ide_engine::protocol
