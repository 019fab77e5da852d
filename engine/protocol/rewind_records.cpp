#include "engine/protocol/rewind_records.h"

#include "engine/protocol/record_reading.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::protocol {

using kestrov_kernel::member_of;
using kestrov_kernel::string_items;
using kestrov_kernel::string_member_copy;

namespace {

std::optional<RewindAction> action_named(std::string_view word) {
  return value_named<std::optional<RewindAction>>(word,
                                                  {{"create", RewindAction::Create},
                                                   {"write", RewindAction::Write},
                                                   {"delete", RewindAction::Delete}},
                                                  std::nullopt);
}

RewindFailureReason reason_named(std::string_view word) {
  return value_named(word,
                     {{"exists", RewindFailureReason::Exists},
                      {"missing", RewindFailureReason::Missing},
                      {"unreadable", RewindFailureReason::Unreadable}},
                     RewindFailureReason::Other);
}

}  // namespace

Json rewind_params(std::string_view thread_id, std::string_view before_turn_id, bool dry_run,
                   bool include_content) {
  Json params = Json::object();
  params["threadId"] = thread_id;
  params["beforeTurnId"] = before_turn_id;
  // Both flags go only when set, as every true-only flag of the core's params.
  if (dry_run) params["dryRun"] = true;
  if (include_content) params["includeContent"] = true;
  return params;
}

Json unrewind_params(std::string_view thread_id, std::string_view rewind_id) {
  Json params = Json::object();
  params["threadId"] = thread_id;
  params["rewindId"] = rewind_id;
  return params;
}

Json fork_before_turn_params(std::string_view thread_id, std::string_view before_turn_id) {
  Json params = Json::object();
  params["threadId"] = thread_id;
  params["beforeTurnId"] = before_turn_id;
  params["excludeTurns"] = true;
  return params;
}

std::optional<RewindFile> read_rewind_file(const Json& element) {
  auto word = string_member_copy(element, "action");
  if (!word) return std::nullopt;
  auto action = action_named(*word);
  if (!action) return std::nullopt;
  RewindFile file;
  file.path = string_member_copy(element, "path").value_or("");
  file.action = *action;
  const Json* content = member_of(element, "content");
  if (content != nullptr && content->is_object()) {
    file.content = RewindContent{string_member_copy(*content, "before"),
                                 string_member_copy(*content, "after")};
  }
  return file;
}

RewindFailure read_rewind_failure(const Json& element) {
  RewindFailure failure;
  failure.path = string_member_copy(element, "path").value_or("");
  if (auto word = string_member_copy(element, "reason")) failure.reason = reason_named(*word);
  return failure;
}

RewindResult read_rewind_result(const Json& answer) {
  RewindResult result;
  if (const Json* files = member_of(answer, "files"); files != nullptr && files->is_array()) {
    for (const Json& element : *files) {
      if (auto file = read_rewind_file(element)) result.files.push_back(std::move(*file));
    }
  }
  if (const Json* failed = member_of(answer, "failed"); failed != nullptr && failed->is_array()) {
    for (const Json& element : *failed) result.failed.push_back(read_rewind_failure(element));
  }
  result.rewind_id = string_member_copy(answer, "rewindId");
  return result;
}

UnrewindResult read_unrewind_result(const Json& answer) {
  return UnrewindResult{string_items(member_of(answer, "files")),
                        string_items(member_of(answer, "changed"))};
}

std::optional<std::string> read_forked_thread_id(const Json& answer) {
  const Json* thread = member_of(answer, "thread");
  if (thread == nullptr) return std::nullopt;
  auto id = string_member_copy(*thread, "id");
  if (!id || id->empty()) return std::nullopt;
  return id;
}

}  // namespace kestrov_ide_engine::protocol
