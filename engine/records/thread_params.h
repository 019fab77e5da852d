#pragma once

#include <optional>
#include <string>

#include "engine/records/session_mode.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::records {

// The settings with which a thread is started or resumed.
struct ThreadOptions {
  std::optional<std::string> cwd;    // the session's working folder
  std::optional<std::string> model;  // the model id to use
  SandboxMode sandbox = SandboxMode::WorkspaceWrite;

  bool operator==(const ThreadOptions&) const = default;
};

// The shared members of thread/start and thread/resume, in this order: `cwd` (when given),
// `sandbox`, `approvalPolicy`, `model` (when given). The callers add their own members.
kestrov_kernel::Json write_sandbox_approval_params(const ThreadOptions& options);

}  // namespace kestrov_ide_engine::records
