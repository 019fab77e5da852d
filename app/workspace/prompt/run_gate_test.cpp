#include "app/workspace/prompt/run_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide::workspace::prompt {
namespace {

// A gate whose every slot is held, by "s0" to "s5".
SessionRuns full_gate() {
  SessionRuns runs;
  for (std::size_t i = 0; i < RUN_LIMIT; ++i) EXPECT_TRUE(runs.try_start("s" + std::to_string(i)));
  return runs;
}

std::vector<std::string> queue_of(const SessionRuns& runs) {
  return {runs.waiting().begin(), runs.waiting().end()};
}

TEST(SessionRuns, TheSeventhSessionWaitsUntilASlotFrees) {
  SessionRuns runs = full_gate();
  EXPECT_FALSE(runs.try_start("s6"));
  EXPECT_FALSE(runs.try_start("s6"));  // a second attempt does not queue it twice
  EXPECT_EQ(queue_of(runs), (std::vector<std::string>{"s6"}));
  runs.finish("s2");
  EXPECT_TRUE(runs.try_start("s6"));
  EXPECT_TRUE(runs.waiting().empty());
  EXPECT_EQ(runs.running(), 6u);
}

TEST(SessionRuns, TheQueueIsServedStrictlyInOrder) {
  SessionRuns runs = full_gate();
  EXPECT_FALSE(runs.try_start("a"));
  EXPECT_FALSE(runs.try_start("b"));
  runs.finish("s0");
  // A free slot, but B is not at the front.
  EXPECT_FALSE(runs.try_start("b"));
  EXPECT_EQ(queue_of(runs), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(runs.try_start("a"));
  EXPECT_EQ(queue_of(runs), (std::vector<std::string>{"b"}));
  // A newcomer never passes the queue, even with room.
  runs.finish("s1");
  EXPECT_FALSE(runs.try_start("c"));
  EXPECT_TRUE(runs.try_start("b"));
}

TEST(SessionRuns, ASendThatEndsOrALostCoreNeverLeavesTheGateStuck) {
  SessionRuns runs = full_gate();
  EXPECT_FALSE(runs.try_start("gone"));
  EXPECT_FALSE(runs.try_start("next"));
  // The send of "gone" ended without being admitted: it no longer blocks the front.
  runs.forget_waiting("gone");
  runs.finish_all();
  EXPECT_EQ(runs.running(), 0u);
  EXPECT_TRUE(runs.try_start("next"));
  // An admitted session without a record gets one whose running mark is set.
  EXPECT_EQ(runs.activity().at("next"), SessionActivity{.running = 1});
  // Finishing an unknown session adds no record.
  runs.finish("unknown");
  EXPECT_FALSE(runs.activity().contains("unknown"));
}

TEST(SessionRuns, ARekeyedSessionKeepsItsSlotAndItsPlace) {
  SessionRuns runs = full_gate();
  EXPECT_FALSE(runs.try_start("__starting__:1"));
  runs.rekey("__starting__:1", "thr");
  runs.rekey("s0", "s0-new");
  EXPECT_EQ(queue_of(runs), (std::vector<std::string>{"thr"}));
  runs.finish("s0-new");
  EXPECT_TRUE(runs.try_start("thr"));
}

}  // namespace
}  // namespace kestrov_ide::workspace::prompt
