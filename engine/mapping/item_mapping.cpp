#include "engine/mapping/item_mapping.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <utility>

#include "engine/binary/utf8_lossy.h"
#include "engine/mapping/file_changes.h"
#include "engine/mapping/item_text.h"
#include "engine/mapping/mcp_images.h"
#include "engine/protocol/thread_item.h"
#include "engine/timeline/output.h"
#include "kernel/base64.h"
#include "kernel/json_lookup.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::string_items;
using kestrov_kernel::string_member;
using kestrov_kernel::trim_unicode;
using protocol::ThreadItem;
using timeline::ItemStatus;
using timeline::TimelineItem;

struct Status {
  ItemStatus status;
  bool finished;
};

// Unknown states of a newer core count as completed.
Status status_of(protocol::ItemStatus wire) {
  switch (wire) {
    case protocol::ItemStatus::InProgress:
      return {ItemStatus::Running, false};
    case protocol::ItemStatus::Failed:
      return {ItemStatus::Failed, true};
    case protocol::ItemStatus::Declined:
      return {ItemStatus::Declined, true};
    case protocol::ItemStatus::Completed:
    case protocol::ItemStatus::Unknown:
      break;
  }
  return {ItemStatus::Completed, true};
}

std::optional<std::string> non_blank(const std::optional<std::string>& text) {
  if (!text || is_blank(*text)) return std::nullopt;
  return text;
}

std::optional<std::string> trimmed_non_blank(std::string_view text) {
  std::string_view trimmed = trim_unicode(text);
  if (trimmed.empty()) return std::nullopt;
  return std::string(trimmed);
}

// A string member that is not blank, as it stands.
const std::string* non_blank_member(const Json& value, std::string_view key) {
  const std::string* text = string_member(value, key);
  return text && !is_blank(*text) ? text : nullptr;
}

std::string join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::format("{}", fmt::join(pieces, separator));
}

std::string_view last_path_component(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

TimelineItem user_message(const ThreadItem::UserMessage& wire) {
  const bool has_reference =
      std::any_of(wire.content.begin(), wire.content.end(), [](const Json& part) {
        const std::string* type = string_member(part, "type");
        return type && (*type == "skill" || *type == "mention");
      });
  std::vector<std::string> texts;
  TimelineItem::User user;
  for (const Json& part : wire.content) {
    const std::string* type = string_member(part, "type");
    if (!type) continue;
    if (*type == "text" || *type == "input_text") {
      const std::string* text = string_member(part, "text");
      if (!text) continue;
      // The blocks the client adds for skills and mentions are not what the user typed.
      if (has_reference &&
          (text->starts_with("[Attached files]\n") || text->starts_with("[Chat context]\n")))
        continue;
      texts.push_back(*text);
    } else if (*type == "skill" || *type == "mention") {
      if (const std::string* name = string_member(part, "name")) user.attachments.push_back(*name);
    } else if (*type == "localImage") {
      if (const std::string* path = string_member(part, "path"))
        if (auto trimmed = trimmed_non_blank(*path)) user.attachments.push_back(*trimmed);
    } else if (*type == "localAudio") {
      if (const std::string* path = string_member(part, "path"))
        user.attachments.emplace_back(last_path_component(*path));
    }
  }
  user.text = join(texts, "\n\n");
  return user;
}

std::optional<std::string> hook_prompt_text(const ThreadItem::HookPrompt& wire) {
  std::vector<std::string> pieces;
  for (const Json& fragment : wire.fragments)
    if (const std::string* text = string_member(fragment, "text"))
      if (auto trimmed = trimmed_non_blank(*text)) pieces.push_back(std::move(*trimmed));
  if (pieces.empty()) return std::nullopt;
  return truncate_chars(join(pieces, " "), HOOK_PROMPT_CHARS);
}

// The texts of the non-blank "text" members of a content list, each trimmed.
std::vector<std::string> content_texts(const Json& content) {
  std::vector<std::string> texts;
  for (const Json& element : content)
    if (const std::string* text = string_member(element, "text"))
      if (auto trimmed = trimmed_non_blank(*text)) texts.push_back(std::move(*trimmed));
  return texts;
}

std::optional<std::string> mcp_result_text(const Json& result) {
  const Json* content = member_of(result, "content");
  if (content && content->is_array()) {
    std::vector<std::string> texts = content_texts(*content);
    if (!texts.empty()) return truncate_chars(join(texts, "\n"), TOOL_OUTPUT_CHARS);
    const bool has_image = std::any_of(content->begin(), content->end(), [](const Json& element) {
      const std::string* type = string_member(element, "type");
      return type && *type == "image";
    });
    if (has_image) return std::nullopt;
  }
  return value_preview(result, TOOL_OUTPUT_CHARS);
}

// "saved_path: /x/y.png" on a line of a text element.
std::optional<std::string> saved_path_line(const Json& content) {
  constexpr std::string_view MARK = "saved_path:";
  for (const Json& element : content) {
    const std::string* text = string_member(element, "text");
    if (!text) continue;
    std::string_view rest = *text;
    while (true) {
      std::size_t end = rest.find('\n');
      std::string_view line = trim_unicode(rest.substr(0, end));  // drops a carriage return too
      if (line.starts_with(MARK))
        if (auto path = trimmed_non_blank(line.substr(MARK.size()))) return path;
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
  }
  return std::nullopt;
}

std::optional<std::string> mcp_image_path(const Json& result, std::string_view item_id,
                                          const std::filesystem::path& folder) {
  if (const Json* meta = member_of(result, "_meta"))
    if (const std::string* saved = non_blank_member(*meta, "savedPath"))
      return std::string(trim_unicode(*saved));
  const Json* content = member_of(result, "content");
  if (!content || !content->is_array()) return std::nullopt;
  if (auto path = saved_path_line(*content)) return path;

  const std::string stem = item_id.empty() ? "mcp_img" : sanitize_file_stem(item_id);
  for (std::size_t index = 0; index < content->size(); ++index) {
    const Json& element = (*content)[index];
    const std::string* type = string_member(element, "type");
    const std::string* data = non_blank_member(element, "data");
    if (!type || *type != "image" || !data) continue;
    std::optional<std::string> bytes = kestrov_kernel::base64_decode(trim_unicode(*data));
    if (!bytes || bytes->empty()) continue;
    const std::string* mime = string_member(element, "mimeType");
    std::string name =
        fmt::format("{}-{}.{}", stem, index, image_extension(mime ? *mime : "image/png"));
    if (auto saved = save_image_file(folder, name, *bytes))
      return binary::utf8_lossy(saved->string());
  }
  return std::nullopt;
}

MappedItem mcp_tool_call(const ThreadItem::McpToolCall& wire, const std::filesystem::path& folder) {
  TimelineItem::Tool tool;
  tool.duration_ms = wire.duration_ms;
  tool.name = wire.tool;
  if (!is_blank(wire.server)) tool.origin = wire.server;
  tool.arguments = value_preview(wire.arguments, TOOL_INPUT_CHARS);
  if (wire.error) {
    if (const std::string* message = non_blank_member(*wire.error, "message"))
      tool.error = truncate_chars(trim_unicode(*message), TOOL_OUTPUT_CHARS);
    else
      tool.error = value_preview(*wire.error, TOOL_OUTPUT_CHARS);
  }
  if (!tool.error && wire.result) tool.result = mcp_result_text(*wire.result);
  if (wire.result) tool.image_path = mcp_image_path(*wire.result, wire.id, folder);

  Status status = status_of(wire.status);
  const std::optional<std::string>& output = tool.error ? tool.error : tool.result;
  if (wire.status == protocol::ItemStatus::Failed && output)
    status.status = is_user_rejection(*output) ? ItemStatus::Declined : ItemStatus::Failed;
  tool.status = status.status;
  return {std::move(tool), wire.id, status.finished};
}

MappedItem dynamic_tool_call(const ThreadItem::DynamicToolCall& wire) {
  TimelineItem::Tool tool;
  tool.duration_ms = wire.duration_ms;
  tool.name = wire.tool;
  tool.origin = non_blank(wire.namespace_name);
  if (wire.tool == "next_step") {
    // The card of the next steps is read back from the whole arguments.
    if (wire.arguments.is_object())
      tool.arguments = wire.arguments.dump(-1, ' ', false, Json::error_handler_t::replace);
  } else {
    tool.arguments = value_preview(wire.arguments, TOOL_INPUT_CHARS);
  }
  if (wire.content_items) {
    std::vector<std::string> pieces;
    for (const Json& element : *wire.content_items) {
      if (const std::string* text = non_blank_member(element, "text")) {
        pieces.emplace_back(trim_unicode(*text));
      } else if (const std::string* url = non_blank_member(element, "imageUrl")) {
        pieces.push_back(url->starts_with("data:") ? std::string("[image]")
                                                   : std::string(trim_unicode(*url)));
      }
    }
    if (!pieces.empty()) tool.result = truncate_chars(join(pieces, "\n"), TOOL_OUTPUT_CHARS);
  }
  Status status = status_of(wire.status);
  tool.status = status.status;
  return {std::move(tool), wire.id, status.finished};
}

MappedItem collab_call(const ThreadItem::CollabAgentToolCall& wire) {
  Status status = status_of(wire.status);
  TimelineItem::SubAgent agent;
  agent.name = wire.tool;
  agent.agents = wire.receiver_thread_ids;
  if (wire.prompt)
    if (auto trimmed = trimmed_non_blank(*wire.prompt))
      agent.prompt = truncate_chars(*trimmed, COLLAB_PROMPT_CHARS);
  agent.model = wire.model;
  agent.count = std::max<std::uint64_t>(1, wire.receiver_thread_ids.size());
  agent.status = status.status;
  return {std::move(agent), wire.id, status.finished};
}

MappedItem sub_agent_activity(const ThreadItem::SubAgentActivity& wire) {
  TimelineItem::SubAgent agent;
  if (wire.kind.is_string())
    agent.name = wire.kind.get<std::string>();
  else if (const std::string* type = string_member(wire.kind, "type"))
    agent.name = *type;
  else
    agent.name = "activity";
  if (wire.sub_agent_thread_id)
    if (auto thread = trimmed_non_blank(*wire.sub_agent_thread_id))
      agent.agents.push_back(std::move(*thread));
  agent.agent_path = trimmed_non_blank(wire.agent_path);
  agent.prompt = agent.agent_path;
  agent.model = wire.model;
  agent.count = 1;
  std::string label = kestrov_kernel::ascii_lower(agent.name);
  if (label == "failed" || label == "interrupted")
    agent.status = ItemStatus::Failed;
  else if (label == "started" || label == "running" || label == "interacted")
    agent.status = ItemStatus::Running;
  else
    agent.status = ItemStatus::Completed;
  const bool finished = agent.status != ItemStatus::Running;
  return {std::move(agent), wire.id, finished};
}

std::optional<std::string> web_search_query(const ThreadItem::WebSearch& wire) {
  if (auto query = non_blank(wire.query)) return query;
  if (!wire.action) return std::nullopt;
  if (const std::string* query = non_blank_member(*wire.action, "query")) return *query;
  if (const std::string* url = non_blank_member(*wire.action, "url")) return *url;
  std::vector<std::string> queries = string_items(member_of(*wire.action, "queries"));
  if (queries.empty()) return std::nullopt;
  return join(queries, ", ");
}

MappedItem image_generation(const ThreadItem::ImageGeneration& wire) {
  TimelineItem::Image image;
  image.path = wire.saved_path.value_or("");
  const bool failed = wire.failure && !wire.failure->is_null();
  if (auto prompt = non_blank(wire.revised_prompt))
    image.caption = std::move(prompt);
  else if (failed)
    if (const std::string* message = string_member(*wire.failure, "message"))
      image.caption = *message;
  const std::string& word = wire.status;
  if (failed || word == "error" || word == "failed")
    image.status = ItemStatus::Failed;
  else if (word == "queued" || word == "starting" || word == "inProgress" || word == "generating" ||
           word == "in_progress")
    image.status = ItemStatus::Running;
  else if (word == "declined" || word == "canceled" || word == "cancelled")
    image.status = ItemStatus::Declined;
  else
    image.status = ItemStatus::Completed;
  const bool finished = image.status != ItemStatus::Running;
  return {std::move(image), wire.id, finished};
}

std::string sleep_text(std::uint64_t duration_ms) {
  double seconds = static_cast<double>(duration_ms) / 1000.0;
  if (seconds >= 1.0) return fmt::format("{:.1f}s", seconds);
  return fmt::format("{}ms", duration_ms);
}

using timeline::MarkerKind;

MappedItem marker(const std::string& id, MarkerKind kind, std::optional<std::string> text) {
  return {TimelineItem::Marker{std::move(text), kind}, id, true};
}

MappedItem map_read_item(const ThreadItem& item, const std::filesystem::path& folder) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const ThreadItem::UserMessage& wire) -> MappedItem {
            return {user_message(wire), wire.id, true};
          },
          [](const ThreadItem::HookPrompt& wire) -> MappedItem {
            return marker(wire.id, MarkerKind::HookPrompt, hook_prompt_text(wire));
          },
          [](const ThreadItem::AgentMessage& wire) -> MappedItem {
            return {TimelineItem::Agent{wire.text}, wire.id, true};
          },
          [](const ThreadItem::FunctionCallOutput& wire) -> MappedItem {
            TimelineItem::Tool tool;
            tool.name = wire.name;
            tool.origin = non_blank(wire.namespace_name);
            tool.result = value_preview(wire.output, TOOL_OUTPUT_CHARS);
            tool.status = ItemStatus::Completed;
            return {std::move(tool), wire.id, true};
          },
          [](const ThreadItem::Plan& wire) -> MappedItem {
            return {TimelineItem::Plan{wire.text}, wire.id, true};
          },
          [](const ThreadItem::Reasoning& wire) -> MappedItem {
            const bool use_content = wire.summary.empty() && !wire.content.empty();
            return {TimelineItem::Reasoning{use_content ? wire.content : wire.summary}, wire.id,
                    true};
          },
          [](const ThreadItem::CommandExecution& wire) -> MappedItem {
            Status status = status_of(wire.status);
            TimelineItem::Command command;
            command.duration_ms = wire.duration_ms;
            command.command = wire.command;
            command.cwd = wire.cwd;
            command.output = wire.aggregated_output.value_or("");
            timeline::keep_output_tail(command.output);
            for (const protocol::WireCommandAction& action : wire.command_actions)
              if (!std::holds_alternative<protocol::WireCommandAction::Other>(action.value))
                command.actions.push_back(action);
            command.exit_code = wire.exit_code;
            command.status = status.status;
            return {std::move(command), wire.id, status.finished};
          },
          [](const ThreadItem::FileChange& wire) -> MappedItem {
            Status status = status_of(wire.status);
            return {TimelineItem::Files{map_patch_changes(wire.changes), status.status}, wire.id,
                    status.finished};
          },
          [&](const ThreadItem::McpToolCall& wire) -> MappedItem {
            return mcp_tool_call(wire, folder);
          },
          [](const ThreadItem::DynamicToolCall& wire) -> MappedItem {
            return dynamic_tool_call(wire);
          },
          [](const ThreadItem::CollabAgentToolCall& wire) -> MappedItem {
            return collab_call(wire);
          },
          [](const ThreadItem::SubAgentActivity& wire) -> MappedItem {
            return sub_agent_activity(wire);
          },
          [](const ThreadItem::WebSearch& wire) -> MappedItem {
            return {TimelineItem::WebSearch{web_search_query(wire)}, wire.id, true};
          },
          [](const ThreadItem::ImageView& wire) -> MappedItem {
            return {TimelineItem::Image{wire.path, std::nullopt, ItemStatus::Completed}, wire.id,
                    true};
          },
          [](const ThreadItem::ImageGeneration& wire) -> MappedItem {
            return image_generation(wire);
          },
          [](const ThreadItem::Sleep& wire) -> MappedItem {
            return marker(wire.id, MarkerKind::Slept, sleep_text(wire.duration_ms));
          },
          [](const ThreadItem::EnteredReviewMode& wire) -> MappedItem {
            return marker(wire.id, MarkerKind::ReviewEntered,
                          is_blank(wire.review) ? std::nullopt : std::optional(wire.review));
          },
          [](const ThreadItem::ExitedReviewMode& wire) -> MappedItem {
            return marker(wire.id, MarkerKind::ReviewExited, trimmed_non_blank(wire.review));
          },
          [](const ThreadItem::ContextCompaction& wire) -> MappedItem {
            std::optional<std::string> saved;
            if (wire.saved_tokens && *wire.saved_tokens >= 1)
              saved = fmt::format("{}", *wire.saved_tokens);
            return marker(wire.id, MarkerKind::Compacted, std::move(saved));
          },
      },
      item.value);
}

}  // namespace

MappedItem map_thread_item(const Json& value, const std::filesystem::path& image_folder) {
  auto read = protocol::parse_thread_item(value);
  if (!read) {
    // A kind this client does not know, or a malformed item, still takes its place.
    const std::string* id = string_member(value, "id");
    const std::string* type = string_member(value, "type");
    return {TimelineItem::Unknown{type ? *type : "unknown"}, id ? *id : std::string(), true};
  }
  return map_read_item(*read, image_folder);
}

MappedItem map_thread_item(const Json& value) {
  return map_thread_item(value, mcp_image_folder());
}

}  // namespace kestrov_ide_engine::mapping
