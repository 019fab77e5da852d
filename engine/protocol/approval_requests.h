#pragma once

// The params of the core's requests that wait for the user: approval of a command, of a
// file change or of extra permissions, and questions. They are read from the request's
// parsed params (object or array form); the client never writes them.

#include <optional>
#include <string>
#include <vector>

#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

// The network access a command asks for. Keys other than `host` are skipped.
struct NetworkApprovalContext {
  std::optional<std::string> host;

  bool operator==(const NetworkApprovalContext&) const = default;
};

// Params of "item/commandExecution/requestApproval".
struct CommandApprovalParams {
  std::optional<std::string> kind;  // "command" (also when absent), "humanCommand", "writeStdin"
  std::string thread_id;
  std::string turn_id;
  std::string item_id;
  std::optional<std::string> reason;
  std::optional<std::string> command;
  std::optional<std::string> cwd;
  std::optional<NetworkApprovalContext> network_approval_context;
  // The decisions the core offers, each kept as it came; none when absent or null.
  std::optional<std::vector<kestrov_kernel::Json>> available_decisions;

  bool operator==(const CommandApprovalParams&) const = default;
};

// Params of "item/fileChange/requestApproval".
struct FileChangeApprovalParams {
  std::string thread_id;
  std::string turn_id;
  std::string item_id;
  std::optional<std::string> reason;
  std::optional<std::string> grant_root;

  bool operator==(const FileChangeApprovalParams&) const = default;
};

// Params of "item/permissions/requestApproval".
struct PermissionsApprovalParams {
  std::string thread_id;
  std::string turn_id;
  std::string item_id;
  std::optional<std::string> reason;
  kestrov_kernel::Json permissions;  // kept whole; null when absent

  bool operator==(const PermissionsApprovalParams&) const = default;
};

// One offered answer of a question.
struct QuestionOptionParams {
  std::string label;
  std::string description;

  bool operator==(const QuestionOptionParams&) const = default;
};

// One question of a question request.
struct QuestionParams {
  std::string id;
  std::string header;
  std::string question;
  bool is_other = false;
  bool is_secret = false;
  std::vector<QuestionOptionParams> options;  // empty when absent or null

  bool operator==(const QuestionParams&) const = default;
};

// Params of "item/tool/requestUserInput".
struct QuestionsParams {
  std::string thread_id;
  std::string turn_id;
  std::string item_id;
  std::vector<QuestionParams> questions;  // absent reads as empty; null fails

  bool operator==(const QuestionsParams&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, NetworkApprovalContext& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, CommandApprovalParams& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, FileChangeApprovalParams& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, PermissionsApprovalParams& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, QuestionOptionParams& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, QuestionParams& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, QuestionsParams& out);

}  // namespace kestrov_ide_engine::protocol
