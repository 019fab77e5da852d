#pragma once

// One item of a turn as the core reports it: a message, reasoning, a command, a file
// change, a tool call and so on. Items are only read, never written.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/protocol/item_parts.h"
#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

struct ThreadItem {
  using Json = kestrov_kernel::Json;

  struct UserMessage {
    std::string id;
    std::optional<std::string> client_id;
    std::vector<Json> content;  // input parts, each an object with a "type"
    bool operator==(const UserMessage&) const = default;
  };
  struct HookPrompt {
    std::string id;
    std::vector<Json> fragments;
    bool operator==(const HookPrompt&) const = default;
  };
  struct AgentMessage {
    std::string id;
    std::string text;
    bool operator==(const AgentMessage&) const = default;
  };
  struct FunctionCallOutput {
    std::string id;
    std::string name;
    std::optional<std::string> namespace_name;
    Json output;
    bool operator==(const FunctionCallOutput&) const = default;
  };
  struct Plan {
    std::string id;
    std::string text;
    bool operator==(const Plan&) const = default;
  };
  struct Reasoning {
    std::string id;
    std::vector<std::string> summary;
    std::vector<std::string> content;
    bool operator==(const Reasoning&) const = default;
  };
  struct CommandExecution {
    std::string id;
    std::string command;
    std::string cwd;
    ItemStatus status = ItemStatus::Unknown;
    std::vector<WireCommandAction> command_actions;
    std::optional<std::string> aggregated_output;
    std::optional<std::int32_t> exit_code;
    std::optional<std::int64_t> duration_ms;
    bool operator==(const CommandExecution&) const = default;
  };
  struct FileChange {
    std::string id;
    std::vector<FileUpdateChange> changes;
    ItemStatus status = ItemStatus::Unknown;
    bool operator==(const FileChange&) const = default;
  };
  struct McpToolCall {
    std::string id;
    std::string server;
    std::string tool;
    ItemStatus status = ItemStatus::Unknown;
    Json arguments;
    std::optional<Json> result;
    std::optional<Json> error;
    std::optional<std::int64_t> duration_ms;
    bool operator==(const McpToolCall&) const = default;
  };
  // A call of a tool that the client supplied to the core.
  struct DynamicToolCall {
    std::string id;
    std::optional<std::string> namespace_name;
    std::string tool;
    ItemStatus status = ItemStatus::Unknown;
    Json arguments;
    std::optional<std::vector<Json>> content_items;
    std::optional<std::int64_t> duration_ms;
    bool operator==(const DynamicToolCall&) const = default;
  };
  // A call through which the agent addresses other agents.
  struct CollabAgentToolCall {
    std::string id;
    std::string tool;
    ItemStatus status = ItemStatus::Unknown;
    std::optional<std::string> prompt;
    std::optional<std::string> model;
    std::vector<std::string> receiver_thread_ids;
    bool operator==(const CollabAgentToolCall&) const = default;
  };
  struct SubAgentActivity {
    std::string id;
    Json kind;  // a string, or an object whose "type" names what happened
    std::string agent_path;
    std::optional<std::string> model;
    std::optional<std::string> sub_agent_thread_id;
    bool operator==(const SubAgentActivity&) const = default;
  };
  struct WebSearch {
    std::string id;
    std::optional<std::string> query;
    std::optional<Json> action;
    bool operator==(const WebSearch&) const = default;
  };
  struct ImageView {
    std::string id;
    std::string path;
    bool operator==(const ImageView&) const = default;
  };
  struct ImageGeneration {
    std::string id;
    std::string status;  // free text, not an ItemStatus
    std::optional<std::string> revised_prompt;
    std::optional<std::string> saved_path;
    std::optional<Json> failure;
    bool operator==(const ImageGeneration&) const = default;
  };
  struct Sleep {
    std::string id;
    std::uint64_t duration_ms = 0;
    bool operator==(const Sleep&) const = default;
  };
  struct EnteredReviewMode {
    std::string id;
    std::string review;
    bool operator==(const EnteredReviewMode&) const = default;
  };
  struct ExitedReviewMode {
    std::string id;
    std::string review;
    bool operator==(const ExitedReviewMode&) const = default;
  };
  struct ContextCompaction {
    std::string id;
    std::optional<std::int64_t> saved_tokens;
    bool operator==(const ContextCompaction&) const = default;
  };

  // The order is fixed: it is the order of the kind names in errors and of the
  // fields of the positional form.
  using Variant =
      std::variant<UserMessage, HookPrompt, AgentMessage, FunctionCallOutput, Plan, Reasoning,
                   CommandExecution, FileChange, McpToolCall, DynamicToolCall, CollabAgentToolCall,
                   SubAgentActivity, WebSearch, ImageView, ImageGeneration, Sleep,
                   EnteredReviewMode, ExitedReviewMode, ContextCompaction>;
  Variant value;

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }
  // The item's id, whatever its kind.
  const std::string& id() const;

  bool operator==(const ThreadItem&) const = default;
};

// Reads one item from a parsed value, which it consumes. An item of a kind this client
// does not know, or with a malformed field, gives the reading error; nothing of it is kept.
kestrov_kernel::JsonRead<ThreadItem> parse_thread_item(kestrov_kernel::Json value);

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadItem& out);

}  // namespace kestrov_ide_engine::protocol
