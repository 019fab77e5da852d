#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/workspace/testing_ready_workspace.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/json_text.h"

namespace kestrov_ide::workspace::core_life_test {
namespace {

using kestrov_ide_engine::api::CoreStatus;

// The window's local core, a fake one that records each start.
class CoreLifeTest : public testing::ReadyWorkspaceTest {
 protected:
  std::filesystem::path runs() const { return home_.path() / "runs.jsonl"; }

  // How many times the core process was started.
  std::size_t core_starts() const {
    std::ifstream in(runs());
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) {
      auto argv = kestrov_kernel::Json::parse(line).at("argv");
      if (!argv.empty() && argv[0] == "app-server") ++count;
    }
    return count;
  }
  bool core_running() const { return core_->status().get_if<CoreStatus::Running>() != nullptr; }

  template <class A>
  void press(const A& action) {
    (void)with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.on_root_action(action, window, cx);
      return 0;
    });
  }
};

TEST_F(CoreLifeTest, RestartRunsTheCoreAgainAndStopEndsIt) {
  make_core({testing::HANDSHAKE, testing::CORE_WAITS_FOR_EVER}, runs());
  open();
  ASSERT_EQ(core_starts(), 1u);

  press(RestartCore{});
  ASSERT_TRUE(app_.run_until([&] { return core_starts() == 2 && core_running(); }));

  press(StopCore{});
  ASSERT_TRUE(app_.run_until([&] { return !core_running(); }));
  app_.run_until_parked();
  EXPECT_FALSE(core_running());
  EXPECT_EQ(core_starts(), 2u);
  // Neither says anything: the core's state tells.
  EXPECT_FALSE(get([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); }));
}

TEST_F(CoreLifeTest, WithoutALocalCoreRestartAndStopDoNothing) {
  open();
  press(RestartCore{});
  press(StopCore{});
  app_.run_until_parked();
  EXPECT_FALSE(get([](Workspace& ws, Workspace::Cx&) { return ws.notice_.has_value(); }));
}

}  // namespace
}  // namespace kestrov_ide::workspace::core_life_test
