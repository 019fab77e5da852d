#include "engine/core/auto_approval.h"

#include "engine/core/patch_command.h"

namespace kestrov_ide_engine::core {

AutoAnswer automatic_answer(const api::ApprovalPayload& payload, records::SessionMode mode,
                            const std::optional<std::string>& folder) {
  auto byte = static_cast<std::uint8_t>(mode);
  bool full_access = byte >= 3;
  bool auto_mode = byte == 2;
  if (payload.get_if<api::ApprovalPayload::Questions>()) return AutoAnswer::Ask;
  if (const auto* elicitation = payload.get_if<api::ApprovalPayload::Elicitation>()) {
    if (full_access) return AutoAnswer::AcceptForSession;
    if (auto_mode && elicitation->server_name.starts_with("kestrov")) {
      return AutoAnswer::AcceptForSession;
    }
    return AutoAnswer::Ask;
  }
  if (full_access) return AutoAnswer::Accept;
  if (!auto_mode) return AutoAnswer::Ask;
  if (const auto* command = payload.get_if<api::ApprovalPayload::Command>()) {
    if (!command->command || command->network || command->write_stdin) return AutoAnswer::Ask;
    std::optional<std::string_view> thread_folder;
    if (folder) thread_folder = *folder;
    std::optional<std::string_view> request_folder;
    if (command->cwd) request_folder = *command->cwd;
    return is_workspace_patch_command(*command->command, thread_folder, request_folder)
               ? AutoAnswer::Accept
               : AutoAnswer::Ask;
  }
  if (const auto* change = payload.get_if<api::ApprovalPayload::FileChange>()) {
    if (!change->grant_root) return AutoAnswer::Accept;
    return folder && path_within(*change->grant_root, *folder) ? AutoAnswer::Accept
                                                               : AutoAnswer::Ask;
  }
  return AutoAnswer::Ask;  // permissions, outside full access
}

}  // namespace kestrov_ide_engine::core
