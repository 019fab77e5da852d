#include "engine/records/session_mode.h"

#include "kernel/json_text.h"

namespace kestrov_ide_engine::records {

using kestrov_kernel::Json;

SandboxMode sandbox_mode_for(SessionMode mode) {
  switch (mode) {
    case SessionMode::Ask:
    case SessionMode::Plan:
      return SandboxMode::ReadOnly;
    case SessionMode::Auto:
      return SandboxMode::WorkspaceWrite;
    default:
      return SandboxMode::DangerFullAccess;
  }
}

std::string_view sandbox_text(SandboxMode sandbox) {
  switch (sandbox) {
    case SandboxMode::ReadOnly:
      return "read-only";
    case SandboxMode::WorkspaceWrite:
      return "workspace-write";
    case SandboxMode::DangerFullAccess:
      return "danger-full-access";
  }
  return "read-only";
}

std::string_view approval_policy_for(SandboxMode sandbox) {
  return sandbox == SandboxMode::DangerFullAccess ? "never" : "on-request";
}

Json sandbox_policy_object(SandboxMode sandbox) {
  Json policy = Json::object();
  switch (sandbox) {
    case SandboxMode::ReadOnly:
      policy["type"] = "readOnly";
      policy["networkAccess"] = false;
      break;
    case SandboxMode::WorkspaceWrite:
      policy["type"] = "workspaceWrite";
      policy["writableRoots"] = Json::array();
      policy["networkAccess"] = true;
      policy["excludeTmpdirEnvVar"] = false;
      policy["excludeSlashTmp"] = false;
      break;
    case SandboxMode::DangerFullAccess:
      policy["type"] = "dangerFullAccess";
      break;
  }
  return policy;
}

}  // namespace kestrov_ide_engine::records
