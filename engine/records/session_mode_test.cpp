#include "engine/records/session_mode.h"

#include <gtest/gtest.h>

#include "engine/records/thread_params.h"
#include "kernel/json_text.h"

namespace kestrov_ide_engine::records {
namespace {

using kestrov_kernel::Json;

TEST(SessionModeTest, EachModeGivesItsSandboxPolicyAndApprovals) {
  struct Case {
    SessionMode mode;
    const char* sandbox;
    const char* policy;
    const char* approvals;
  };
  const std::vector<Case> cases = {
      {SessionMode::Ask, "read-only", R"({"type":"readOnly","networkAccess":false})", "on-request"},
      {SessionMode::Plan, "read-only", R"({"type":"readOnly","networkAccess":false})",
       "on-request"},
      {SessionMode::Auto, "workspace-write",
       R"({"type":"workspaceWrite","writableRoots":[],"networkAccess":true,)"
       R"("excludeTmpdirEnvVar":false,"excludeSlashTmp":false})",
       "on-request"},
      {SessionMode::FullAccess, "danger-full-access", R"({"type":"dangerFullAccess"})", "never"},
      {static_cast<SessionMode>(9), "danger-full-access", R"({"type":"dangerFullAccess"})",
       "never"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sandbox);
    SandboxMode sandbox = sandbox_mode_for(c.mode);
    EXPECT_EQ(sandbox_text(sandbox), c.sandbox);
    EXPECT_EQ(sandbox_policy_object(sandbox).dump(), c.policy);
    EXPECT_EQ(approval_policy_for(sandbox), c.approvals);
  }
}

TEST(SessionModeTest, ThreadParamsNameOnlyTheGivenFolderAndModel) {
  EXPECT_EQ(write_sandbox_approval_params({"/w", std::nullopt, SandboxMode::WorkspaceWrite}).dump(),
            R"({"cwd":"/w","sandbox":"workspace-write","approvalPolicy":"on-request"})");
  EXPECT_EQ(write_sandbox_approval_params({std::nullopt, "", SandboxMode::DangerFullAccess}).dump(),
            R"({"sandbox":"danger-full-access","approvalPolicy":"never","model":""})");
}

}  // namespace
}  // namespace kestrov_ide_engine::records
