#pragma once

#include <cstdint>
#include <string_view>

#include "kernel/json_fwd.h"

// A session's mode and the sandbox and approval settings the core gets for it.
namespace kestrov_ide_engine::records {

// Chosen per session by the user and recorded per thread. Bytes above 3 act as full access;
// a thread without a recorded mode counts as auto.
enum class SessionMode : std::uint8_t { Ask = 0, Plan = 1, Auto = 2, FullAccess = 3 };

enum class SandboxMode : std::uint8_t { ReadOnly = 0, WorkspaceWrite = 1, DangerFullAccess = 2 };

// Ask and plan run read-only, auto may write in the workspace, full access anything.
SandboxMode sandbox_mode_for(SessionMode mode);

// "read-only", "workspace-write" or "danger-full-access": the `sandbox` of thread/start and
// thread/resume.
std::string_view sandbox_text(SandboxMode sandbox);

// "never" for full access (the only mode that turns approvals off), else "on-request".
std::string_view approval_policy_for(SandboxMode sandbox);

// The `sandboxPolicy` object of turn/start and the live settings update, a new one each call:
// {"type":"readOnly","networkAccess":false},
// {"type":"workspaceWrite","writableRoots":[],"networkAccess":true,
//  "excludeTmpdirEnvVar":false,"excludeSlashTmp":false} or {"type":"dangerFullAccess"}.
kestrov_kernel::Json sandbox_policy_object(SandboxMode sandbox);

}  // namespace kestrov_ide_engine::records
