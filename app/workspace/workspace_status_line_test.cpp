#include <gtest/gtest.h>

#include <string>

#include "app/workspace/testing_ready_workspace.h"
#include "engine/protocol/models.h"

// The model a session runs on, as the status line's module gives it.
namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::protocol::ModelRecord;

class WorkspaceStatusLineTest : public testing::ReadyWorkspaceTest {};

TEST_F(WorkspaceStatusLineTest, ModelInfoIsGivenForTheShownSessionOnly) {
  open();
  const auto info = [&](std::string key) {
    return get([&](Workspace& ws, Workspace::Cx&) { return ws.session_model_info(key); });
  };
  (void)with([&](Workspace& ws, Workspace::Cx&) {
    ws.engine_kind_ = EngineKind::Core;
    ws.sessions_.try_emplace("shown", SessionState("shown"));
    ws.sessions_.try_emplace("other", SessionState("other"));
    ws.current_session_ = "shown";
    ws.model_catalogues_[EngineKind::Core].clear();
    return 0;
  });
  // No model yet: nothing, even for the shown session.
  EXPECT_FALSE(info("shown").model_id.has_value());

  (void)with([&](Workspace& ws, Workspace::Cx&) {
    ws.model_catalogues_[EngineKind::Core] = {
        ModelRecord{.id = "m-1", .display_name = "Model One", .context_window = 200'000}};
    return 0;
  });
  const Workspace::SessionModelInfo shown = info("shown");
  EXPECT_EQ(shown.model_id, "m-1");
  ASSERT_TRUE(shown.metadata);
  EXPECT_EQ(shown.metadata->display_name, "Model One");
  EXPECT_EQ(shown.metadata->context_window, 200'000);

  const Workspace::SessionModelInfo other = info("other");
  EXPECT_FALSE(other.model_id.has_value());
  EXPECT_FALSE(other.metadata);
}

}  // namespace
}  // namespace kestrov_ide::workspace
