#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

  // The process ids of the core's starts, oldest first.
  std::vector<int> core_pids() const {
    std::ifstream in(runs());
    std::vector<int> pids;
    for (std::string line; std::getline(in, line);) {
      auto run = kestrov_kernel::Json::parse(line);
      if (!run.at("argv").empty() && run.at("argv")[0] == "app-server")
        pids.push_back(run.at("pid").get<int>());
    }
    return pids;
  }
  // A process that ended, reaped or not, counts as gone.
  static bool process_gone(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return true;
    const auto close = text.rfind(')');
    return close == std::string::npos || text.substr(close + 2, 1) == "Z";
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

// A request of the window may start the core again later; what the actions do is end the
// process that ran, and for a restart, run a new one.
TEST_F(CoreLifeTest, StopEndsTheRunningCoreAndRestartRunsANewOne) {
  make_core({testing::HANDSHAKE, testing::CORE_WAITS_FOR_EVER}, runs());
  open();
  // The requests the window sends once the core is ready start it on demand: they go first,
  // or one sent after the stop would take the stop back.
  ASSERT_TRUE(app_.run_until(
      [&] { return get([](Workspace& ws, Workspace::Cx&) { return ws.core_ready_runs_ == 1; }); }));
  (void)app_.run_until([] { return false; }, std::chrono::milliseconds(300));
  ASSERT_EQ(core_pids().size(), 1u);
  const int first = core_pids().front();

  press(StopCore{});
  ASSERT_TRUE(app_.run_until([&] { return process_gone(first); }));

  ASSERT_TRUE(app_.run_until([&] { return core_running() || core_pids().size() == 1; }));
  const std::size_t starts_before = core_pids().size();
  const int last = core_pids().back();
  press(RestartCore{});
  ASSERT_TRUE(app_.run_until([&] {
    return core_pids().size() > starts_before && process_gone(last) && core_running();
  })) << core_pids().size()
      << " starts, status " << core_->status().value.index();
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
