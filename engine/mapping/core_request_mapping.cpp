#include "engine/mapping/core_request_mapping.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/protocol/approval_decision.h"
#include "engine/protocol/approval_requests.h"
#include "kernel/json_lookup.h"
#include "kernel/json_record.h"

namespace kestrov_ide_engine::mapping {

using api::ApprovalPayload;
using api::ApprovalRequest;
using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::non_empty_string_member;
using kestrov_kernel::string_items;
using kestrov_kernel::string_member;
using protocol::ApprovalDecision;

namespace {

constexpr std::array<std::string_view, 4> ALL_DECISIONS = {"accept", "acceptForSession", "decline",
                                                           "cancel"};
constexpr std::array<std::string_view, 3> HUMAN_COMMAND_DECISIONS = {"accept", "decline", "cancel"};

std::vector<protocol::ApprovalDecision> offered_options(std::span<const Json> values) {
  std::vector<protocol::ApprovalDecision> options;
  std::size_t position = 0;
  while (auto decision = protocol::next_decision_option(values, position)) {
    options.push_back(std::move(*decision));
  }
  return options;
}

// The params read as their record, and the request started from the record's thread, turn,
// item and reason. None when the params do not read: such a request is refused as one the
// client does not handle.
template <class Params>
std::optional<std::pair<ApprovalRequest, Params>> read_request(const Json& params,
                                                               const rpc::RequestId& id,
                                                               std::uint64_t generation) {
  auto read = kestrov_kernel::read_json_value<Params>(params);
  if (!read) return std::nullopt;
  ApprovalRequest request;
  request.thread_id = std::move(read->thread_id);
  request.turn_id = std::move(read->turn_id);
  request.item_id = std::move(read->item_id);
  if constexpr (requires { read->reason; }) request.reason = std::move(read->reason);
  request.request_id = id;
  request.generation = generation;
  return std::pair{std::move(request), std::move(*read)};
}

std::optional<ApprovalRequest> command_request(const Json& params, const rpc::RequestId& id,
                                               std::uint64_t generation) {
  auto read = read_request<protocol::CommandApprovalParams>(params, id, generation);
  if (!read) return std::nullopt;
  auto& [request, record] = *read;
  std::string kind = record.kind.value_or("command");
  std::vector<Json> offered =
      record.available_decisions
          ? std::move(*record.available_decisions)
          : protocol::decision_values(
                kind == "humanCommand" ? std::span<const std::string_view>(HUMAN_COMMAND_DECISIONS)
                                       : std::span<const std::string_view>(ALL_DECISIONS));
  request.options = offered_options(offered);
  request.payload =
      ApprovalPayload::Command{std::move(record.command), std::move(record.cwd),
                               std::move(record.network_approval_context), kind == "writeStdin"};
  return std::move(request);
}

std::optional<ApprovalRequest> file_change_request(const Json& params, const rpc::RequestId& id,
                                                   std::uint64_t generation) {
  auto read = read_request<protocol::FileChangeApprovalParams>(params, id, generation);
  if (!read) return std::nullopt;
  auto& [request, record] = *read;
  request.options = {protocol::ApprovalDecision::Accept{},
                     protocol::ApprovalDecision::AcceptForSession{},
                     protocol::ApprovalDecision::Decline{}, protocol::ApprovalDecision::Cancel{}};
  request.payload = ApprovalPayload::FileChange{std::move(record.grant_root)};
  return std::move(request);
}

// An entry names its path as {"path": {"path" | "pattern" | "value": text}}, the first of the
// three that is present.
const std::string* entry_path(const Json& entry) {
  const Json* path = member_of(entry, "path");
  if (path == nullptr || !path->is_object()) return nullptr;
  for (std::string_view key : {"path", "pattern", "value"}) {
    if (const Json* named = member_of(*path, key)) {
      return named->is_string() ? &named->get_ref<const std::string&>() : nullptr;
    }
  }
  return nullptr;
}

ApprovalPayload::Permissions permissions_asked(const Json& permissions) {
  ApprovalPayload::Permissions asked;
  const Json* network = member_of(permissions, "network");
  const Json* enabled = network != nullptr ? member_of(*network, "enabled") : nullptr;
  asked.network = enabled != nullptr && enabled->is_boolean() && enabled->get<bool>();

  const Json* file_system = member_of(permissions, "fileSystem");
  if (file_system == nullptr) return asked;
  asked.read_paths = string_items(member_of(*file_system, "read"));
  asked.write_paths = string_items(member_of(*file_system, "write"));
  const Json* entries = member_of(*file_system, "entries");
  if (entries == nullptr || !entries->is_array()) return asked;
  for (const Json& entry : *entries) {
    const std::string* path = entry_path(entry);
    const std::string* access = string_member(entry, "access");
    if (path == nullptr || access == nullptr) continue;
    std::vector<std::string>* paths = *access == "read"    ? &asked.read_paths
                                      : *access == "write" ? &asked.write_paths
                                                           : nullptr;
    if (paths != nullptr && !list_contains_text(*paths, *path)) paths->push_back(*path);
  }
  return asked;
}

std::optional<ApprovalRequest> permissions_request(const Json& params, const rpc::RequestId& id,
                                                   std::uint64_t generation) {
  auto read = read_request<protocol::PermissionsApprovalParams>(params, id, generation);
  if (!read) return std::nullopt;
  auto& [request, record] = *read;
  request.options = {protocol::ApprovalDecision::Accept{},
                     protocol::ApprovalDecision::AcceptForSession{},
                     protocol::ApprovalDecision::Decline{}};
  request.payload = permissions_asked(record.permissions);
  return std::move(request);
}

std::optional<ApprovalRequest> questions_request(const Json& params, const rpc::RequestId& id,
                                                 std::uint64_t generation) {
  auto read = read_request<protocol::QuestionsParams>(params, id, generation);
  if (!read || read->second.questions.empty()) return std::nullopt;
  auto& [request, record] = *read;
  request.options = {protocol::ApprovalDecision::Decline{}};
  request.payload = ApprovalPayload::Questions{std::move(record.questions)};
  return std::move(request);
}

// Read member by member: an MCP server's request has no record of its own.
std::optional<ApprovalRequest> elicitation_request(const Json& params, const rpc::RequestId& id,
                                                   std::uint64_t generation) {
  auto thread_id = non_empty_string_member(params, "threadId");
  if (!thread_id) return std::nullopt;
  const std::string* turn_id = string_member(params, "turnId");
  const std::string* server = string_member(params, "serverName");
  std::string server_name = server != nullptr ? *server : std::string();
  const Json* meta = member_of(params, "_meta");
  std::optional<std::string> tool_name =
      meta != nullptr ? non_empty_string_member(*meta, "tool_name") : std::nullopt;

  std::string item_id = tool_name && !server_name.empty() ? "mcp:" + server_name + ":" + *tool_name
                                                          : "mcp:" + server_name;
  ApprovalRequest request;
  request.thread_id = std::move(*thread_id);
  request.turn_id = turn_id != nullptr ? *turn_id : std::string();
  request.item_id = std::move(item_id);
  request.request_id = id;
  request.generation = generation;
  request.options = {protocol::ApprovalDecision::Accept{},
                     protocol::ApprovalDecision::AcceptForSession{},
                     protocol::ApprovalDecision::Decline{}, protocol::ApprovalDecision::Cancel{}};
  request.payload = ApprovalPayload::Elicitation{std::move(server_name), std::move(tool_name),
                                                 non_empty_string_member(params, "message")};
  return request;
}

}  // namespace

bool list_contains_text(std::span<const std::string> list, std::string_view text) {
  for (const std::string& item : list) {
    if (item == text) return true;
  }
  return false;
}

std::optional<api::EngineEvent> map_core_request(std::uint64_t generation,
                                                 const rpc::RequestId& request_id,
                                                 std::string_view method, const Json& params) {
  std::optional<ApprovalRequest> request;
  if (method == "item/commandExecution/requestApproval") {
    request = command_request(params, request_id, generation);
  } else if (method == "item/fileChange/requestApproval") {
    request = file_change_request(params, request_id, generation);
  } else if (method == "item/permissions/requestApproval") {
    request = permissions_request(params, request_id, generation);
  } else if (method == "item/tool/requestUserInput") {
    request = questions_request(params, request_id, generation);
  } else if (method == "mcpServer/elicitation/request") {
    request = elicitation_request(params, request_id, generation);
  }
  if (!request) return std::nullopt;
  return api::EngineEvent(api::EngineEvent::ApprovalRequested{std::move(*request)});
}

}  // namespace kestrov_ide_engine::mapping
