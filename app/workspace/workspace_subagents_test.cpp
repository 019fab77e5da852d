#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/testing_workspace.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::TurnOutcome;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_ide_engine::timeline::TimelineItem;

// The window on a virtual clock; session "p" spawns the sub-agent thread "sub".
class WorkspaceSubagentsTest : public testing::WorkspaceTest {
 protected:
  void SetUp() override { open_window(start_in(home_.path())); }

  void handle(EngineEvent event) {
    (void)with([&](Workspace& ws, Workspace::Cx& cx) {
      ws.handle_engine_event(std::move(event), cx);
      return 0;
    });
  }

  static EngineEvent spawn(std::string parent, ItemStatus status = ItemStatus::Running,
                           bool completed = false) {
    return EngineEvent::ItemUpdated{.item = TimelineItem::SubAgent{.name = "spawnAgent",
                                                                   .agents = {"sub"},
                                                                   .prompt = "check the build",
                                                                   .status = status},
                                    .thread_id = std::move(parent),
                                    .turn_id = "t1",
                                    .item_id = "call-1",
                                    .completed = completed};
  }

  // The rows of session `key`.
  std::vector<subagents::SubagentRow> rows(const std::string& key) {
    return *with([&](Workspace& ws, Workspace::Cx&) {
      auto found = ws.subagent_rows_.find(key);
      return found == ws.subagent_rows_.end() ? std::vector<subagents::SubagentRow>{}
                                              : found->second;
    });
  }

  bool polling() {
    return *with([](Workspace& ws, Workspace::Cx&) { return ws.subagent_poll_.valid(); });
  }
};

TEST_F(WorkspaceSubagentsTest, TheFollowedThreadsReportsMoveItsRow) {
  struct Step {
    std::chrono::milliseconds wait;
    EngineEvent event;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::uint8_t finished;
    std::optional<std::uint64_t> run_seconds;
    std::optional<std::uint64_t> tokens;
  };
  const EngineEvent active = EngineEvent::ThreadActivity{.thread_id = "sub", .active = true};
  const EngineEvent idle = EngineEvent::ThreadActivity{.thread_id = "sub", .active = false};
  const EngineEvent failed = EngineEvent::TurnCompleted{
      .thread_id = "sub", .turn_id = "s1", .outcome = TurnOutcome::Failed};
  const EngineEvent interrupted = EngineEvent::TurnCompleted{
      .thread_id = "sub", .turn_id = "s1", .outcome = TurnOutcome::Interrupted};
  const std::vector<Case> cases = {
      {"active", {{0ms, idle}, {1s, active}}, subagents::RUNNING, std::nullopt, std::nullopt},
      {"idle", {{0ms, active}, {4200ms, idle}}, subagents::DONE, 4, std::nullopt},
      {"failed after idle", {{4s, idle}, {3s, failed}}, subagents::FAILED, 4, std::nullopt},
      {"interrupted", {{6s, interrupted}}, subagents::DONE, 6, std::nullopt},
      {"completed call",
       {{3s, spawn("p", ItemStatus::Running, true)}},
       subagents::DONE,
       3,
       std::nullopt},
      {"tokens",
       {{0ms, EngineEvent::TokenUsageUpdated{.usage = {.total_tokens = 1234}, .thread_id = "sub"}}},
       subagents::RUNNING,
       std::nullopt,
       1234},
      {"another thread",
       {{2s, EngineEvent::ThreadActivity{.thread_id = "other", .active = false}},
        {0ms, EngineEvent::TurnCompleted{.thread_id = "p", .turn_id = "t1"}}},
       subagents::RUNNING,
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)with([](Workspace& ws, Workspace::Cx&) {
      ws.subagent_rows_.clear();
      ws.subagent_parents_.clear();
      return 0;
    });
    handle(spawn("p"));
    for (const Step& step : c.steps) {
      app_.advance_clock(step.wait);
      handle(step.event);
    }
    const auto found = rows("p");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].label, "agent");
    EXPECT_EQ(found[0].finished, c.finished);
    EXPECT_EQ(found[0].run_seconds, c.run_seconds);
    EXPECT_EQ(found[0].tokens, c.tokens);
  }
}

TEST_F(WorkspaceSubagentsTest, ARekeyedSessionKeepsItsRowsAndTheirThreadsFindIt) {
  handle(spawn("draft-id"));
  handle(EngineEvent::ThreadIdChanged{.thread_id = "draft-id", .new_thread_id = "p"});
  EXPECT_TRUE(rows("draft-id").empty());
  ASSERT_EQ(rows("p").size(), 1u);
  EXPECT_EQ(*with([](Workspace& ws, Workspace::Cx&) { return ws.subagent_parents_.at("sub"); }),
            "p");
  app_.advance_clock(2s);
  handle(EngineEvent::ThreadActivity{.thread_id = "sub", .active = false});
  EXPECT_EQ(rows("p")[0].finished, subagents::DONE);
  EXPECT_EQ(rows("p")[0].run_seconds, 2u);
}

TEST_F(WorkspaceSubagentsTest, TheRedrawLoopRunsOnlyWhileASubagentOfTheShownSessionRuns) {
  (void)with([](Workspace& ws, Workspace::Cx&) {
    ws.sessions_.emplace("p", SessionState("p"));
    ws.current_session_ = "p";
    return 0;
  });
  // Nothing at work: no loop.
  handle(EngineEvent::TurnStarted{.thread_id = "elsewhere", .turn_id = "t9"});
  EXPECT_FALSE(polling());

  // A sub-agent of another session does not make this one redraw.
  handle(spawn("elsewhere"));
  EXPECT_FALSE(polling());

  handle(spawn("p"));
  EXPECT_TRUE(polling());
  app_.advance_clock(3s);
  EXPECT_TRUE(polling());

  // Once the sub-agent is done, the next tick ends the loop, and it stays ended.
  handle(EngineEvent::ThreadActivity{.thread_id = "sub", .active = false});
  EXPECT_TRUE(polling());
  app_.advance_clock(1s);
  EXPECT_FALSE(polling());
  app_.advance_clock(5s);
  EXPECT_FALSE(polling());

  // Running again: a new loop starts with the next call.
  handle(spawn("p"));
  EXPECT_TRUE(polling());
}

}  // namespace
}  // namespace kestrov_ide::workspace
