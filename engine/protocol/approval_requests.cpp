#include "engine/protocol/approval_requests.h"

#include "engine/protocol/record_reading.h"

namespace kestrov_ide_engine::protocol {

JsonStatus read_json(JsonIn in, NetworkApprovalContext& out) {
  return read_record(in, {"struct NetworkApprovalContext"}, {optional_field("host", out.host)});
}

JsonStatus read_json(JsonIn in, CommandApprovalParams& out) {
  return read_record(in, {"struct CommandApprovalParams"},
                     {optional_field("kind", out.kind), required_field("threadId", out.thread_id),
                      default_field("turnId", out.turn_id), default_field("itemId", out.item_id),
                      optional_field("reason", out.reason), optional_field("command", out.command),
                      optional_field("cwd", out.cwd),
                      optional_field("networkApprovalContext", out.network_approval_context),
                      optional_field("availableDecisions", out.available_decisions)});
}

JsonStatus read_json(JsonIn in, FileChangeApprovalParams& out) {
  return read_record(
      in, {"struct FileChangeApprovalParams"},
      {required_field("threadId", out.thread_id), default_field("turnId", out.turn_id),
       default_field("itemId", out.item_id), optional_field("reason", out.reason),
       optional_field("grantRoot", out.grant_root)});
}

JsonStatus read_json(JsonIn in, PermissionsApprovalParams& out) {
  return read_record(
      in, {"struct PermissionsApprovalParams"},
      {required_field("threadId", out.thread_id), default_field("turnId", out.turn_id),
       default_field("itemId", out.item_id), optional_field("reason", out.reason),
       default_field("permissions", out.permissions)});
}

JsonStatus read_json(JsonIn in, QuestionOptionParams& out) {
  return read_record(
      in, {"struct QuestionOptionParams"},
      {required_field("label", out.label), default_field("description", out.description)});
}

JsonStatus read_json(JsonIn in, QuestionParams& out) {
  std::optional<std::vector<QuestionOptionParams>> options;
  auto status =
      read_record(in, {"struct QuestionParams"},
                  {required_field("id", out.id), default_field("header", out.header),
                   default_field("question", out.question), default_field("isOther", out.is_other),
                   default_field("isSecret", out.is_secret), optional_field("options", options)});
  if (!status) return status;
  out.options = std::move(options).value_or(std::vector<QuestionOptionParams>{});
  return {};
}

JsonStatus read_json(JsonIn in, QuestionsParams& out) {
  return read_record(
      in, {"struct QuestionsParams"},
      {required_field("threadId", out.thread_id), default_field("turnId", out.turn_id),
       default_field("itemId", out.item_id), default_field("questions", out.questions)});
}

}  // namespace kestrov_ide_engine::protocol
