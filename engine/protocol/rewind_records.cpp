#include "engine/protocol/rewind_records.h"

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

// The member `key` of `value` when `value` is an object holding it, else nullptr.
const Json* member(const Json& value, const char* key) {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

std::optional<std::string> string_member(const Json& value, const char* key) {
  const Json* found = member(value, key);
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The string elements of the array member `key`, in order; other elements are skipped.
std::vector<std::string> string_elements(const Json& value, const char* key) {
  std::vector<std::string> out;
  const Json* found = member(value, key);
  if (found == nullptr || !found->is_array()) return out;
  for (const Json& element : *found) {
    if (element.is_string()) out.push_back(element.get<std::string>());
  }
  return out;
}

std::optional<RewindAction> action_named(std::string_view word) {
  if (word == "create") return RewindAction::Create;
  if (word == "write") return RewindAction::Write;
  if (word == "delete") return RewindAction::Delete;
  return std::nullopt;
}

RewindFailureReason reason_named(std::string_view word) {
  if (word == "exists") return RewindFailureReason::Exists;
  if (word == "missing") return RewindFailureReason::Missing;
  if (word == "unreadable") return RewindFailureReason::Unreadable;
  return RewindFailureReason::Other;
}

}  // namespace

Json rewind_params(std::string_view thread_id, std::string_view before_turn_id, bool dry_run,
                   bool include_content) {
  Json params = Json::object();
  params["threadId"] = thread_id;
  params["beforeTurnId"] = before_turn_id;
  params["dryRun"] = dry_run;
  params["includeContent"] = include_content;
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
  auto word = string_member(element, "action");
  if (!word) return std::nullopt;
  auto action = action_named(*word);
  if (!action) return std::nullopt;
  RewindFile file;
  file.path = string_member(element, "path").value_or("");
  file.action = *action;
  const Json* content = member(element, "content");
  if (content != nullptr && content->is_object()) {
    file.content =
        RewindContent{string_member(*content, "before"), string_member(*content, "after")};
  }
  return file;
}

RewindFailure read_rewind_failure(const Json& element) {
  RewindFailure failure;
  failure.path = string_member(element, "path").value_or("");
  if (auto word = string_member(element, "reason")) failure.reason = reason_named(*word);
  return failure;
}

RewindResult read_rewind_result(const Json& answer) {
  RewindResult result;
  if (const Json* files = member(answer, "files"); files != nullptr && files->is_array()) {
    for (const Json& element : *files) {
      if (auto file = read_rewind_file(element)) result.files.push_back(std::move(*file));
    }
  }
  if (const Json* failed = member(answer, "failed"); failed != nullptr && failed->is_array()) {
    for (const Json& element : *failed) result.failed.push_back(read_rewind_failure(element));
  }
  result.rewind_id = string_member(answer, "rewindId");
  return result;
}

UnrewindResult read_unrewind_result(const Json& answer) {
  return UnrewindResult{string_elements(answer, "files"), string_elements(answer, "changed")};
}

std::optional<std::string> read_forked_thread_id(const Json& answer) {
  const Json* thread = member(answer, "thread");
  if (thread == nullptr) return std::nullopt;
  auto id = string_member(*thread, "id");
  if (!id || id->empty()) return std::nullopt;
  return id;
}

}  // namespace kestrov_ide_engine::protocol
