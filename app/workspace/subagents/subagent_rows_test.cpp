#include "app/workspace/subagents/subagent_rows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kestrov_ide::workspace::subagents {
namespace {

using namespace std::chrono_literals;

const Instant T0{};

TEST(SubagentLabel, PrefersThePathThenARoleThenAWordForTheTool) {
  struct Case {
    std::optional<std::string_view> path;
    std::optional<std::string_view> prompt;
    std::string_view tool;
    std::string label;
  };
  const std::vector<Case> cases = {
      {" team/roles:Reviewer ", "be a builder", "spawnAgent", "Reviewer"},
      {"agents/ ", "Act as the PLANNER, then the auditor", "spawnAgent", "auditor"},
      {std::nullopt, "   ", "spawn_agent", "agent"},
      {std::nullopt, "fix the bug", "waitAgent", "wait"},
      {std::nullopt, std::nullopt, "send_input", "message"},
      {std::nullopt, std::nullopt, "close_agent", "close"},
      {std::nullopt, std::nullopt, "  ", "agent"},
      {std::nullopt, std::nullopt, " resumeAgent ", "resumeAgent"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(subagent_label(c.path, c.prompt, c.tool), c.label) << c.tool;
  }
}

TEST(SubagentCallFinished, ACompletedUpdateOfARunningCallCountsAsDone) {
  EXPECT_EQ(call_finished(RUNNING, false), RUNNING);
  EXPECT_EQ(call_finished(RUNNING, true), DONE);
  EXPECT_EQ(call_finished(FAILED, false), FAILED);
  EXPECT_EQ(call_finished(FAILED, true), FAILED);
}

SubagentCall call(std::string_view tool, const std::vector<std::string>& receivers,
                  std::uint8_t finished = RUNNING,
                  std::optional<std::string_view> prompt = std::nullopt) {
  return SubagentCall{.item_id = "item-1",
                      .tool = tool,
                      .prompt = prompt,
                      .model = std::nullopt,
                      .agent_path = std::nullopt,
                      .receivers = receivers,
                      .finished = finished};
}

TEST(SubagentRecordCall, FollowsEachReceiverThroughSpawnMessageAndClose) {
  const std::vector<std::string> two = {"a", "b"};
  const std::vector<std::string> only_a = {"a"};
  std::vector<SubagentRow> rows;

  record_call(rows, call("spawnAgent", two, RUNNING, "review the diff"), T0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].thread_id, "b");
  EXPECT_EQ(rows[1].label, "agent");
  EXPECT_FALSE(rows[0].run_seconds);

  // A close call finishes the row even before the call itself completes.
  record_call(rows, call("closeAgent", only_a), T0 + 7s + 400ms);
  EXPECT_EQ(rows[0].finished, DONE);
  EXPECT_EQ(rows[0].run_seconds, 7u);

  // A message to it makes it run again; a non-spawn call keeps the first prompt.
  record_call(rows, call("sendInput", only_a, RUNNING, "now the tests"), T0 + 9s);
  EXPECT_EQ(rows[0].finished, RUNNING);
  EXPECT_FALSE(rows[0].run_seconds);
  EXPECT_EQ(rows[0].prompt, "review the diff");

  // A second spawn relabels the row and replaces its prompt.
  record_call(rows, call("spawn_agent", only_a, RUNNING, "you are the verifier"), T0 + 10s);
  EXPECT_EQ(rows[0].label, "verifier");
  EXPECT_EQ(rows[0].prompt, "you are the verifier");
  EXPECT_EQ(rows.size(), 2u);
}

TEST(SubagentRecordCall, ACallWithoutReceiversIsKeyedByItsItemAndFollowsItsState) {
  std::vector<SubagentRow> rows;
  record_call(rows, call("wait", {}, DONE), T0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, "item-1");
  EXPECT_FALSE(rows[0].thread_id);
  // Created finished: it ran for no time.
  EXPECT_EQ(rows[0].run_seconds, 0u);

  record_call(rows, call("wait", {}, RUNNING), T0 + 3s);
  EXPECT_EQ(rows[0].finished, RUNNING);
  EXPECT_EQ(rows[0].run_seconds, 0u);
  EXPECT_EQ(rows.size(), 1u);
}

TEST(SubagentThreadReports, RunFinishAndFailKeepingTheRunTime) {
  SubagentRow row{.id = "a", .thread_id = "a", .started = T0, .finished = DONE};
  row.run_seconds = 2;
  note_thread_activity(row, true, T0 + 3s);
  EXPECT_EQ(row.finished, RUNNING);
  EXPECT_FALSE(row.run_seconds);

  note_thread_activity(row, false, T0 + 5s + 900ms);
  EXPECT_EQ(row.finished, DONE);
  EXPECT_EQ(row.run_seconds, 5u);

  // An idle report does not retime a finished row; a failed turn keeps the time it has.
  note_thread_activity(row, false, T0 + 8s);
  EXPECT_EQ(row.run_seconds, 5u);
  note_turn_end(row, true, T0 + 9s);
  EXPECT_EQ(row.finished, FAILED);
  EXPECT_EQ(row.run_seconds, 5u);
}

}  // namespace
}  // namespace kestrov_ide::workspace::subagents
