#include "engine/mapping/goal_and_plan.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;

TEST(ThreadGoalReader, Table) {
  struct Case {
    const char* json;
    std::optional<timeline::ThreadGoal> goal;
  } cases[] = {
      {R"({"objective":"  ship it  ","tokens_used":12})",
       timeline::ThreadGoal{"ship it", timeline::GoalStatus::Active, 12, std::nullopt, 0}},
      // A camel-case key that is present but unusable does not fall back to the snake-case one.
      {R"({"objective":"a","tokensUsed":"12","tokens_used":12})",
       timeline::ThreadGoal{"a", timeline::GoalStatus::Active, 0, std::nullopt, 0}},
      {R"({"objective":"a","tokenBudget":-5,"status":" Budget_Limited ","timeUsedSeconds":9})",
       timeline::ThreadGoal{"a", timeline::GoalStatus::BudgetLimited, 0, -5, 9}},
      {R"({"objective":"a","tokenBudget":2.0,"tokensUsed":18446744073709551615})",
       timeline::ThreadGoal{"a", timeline::GoalStatus::Active, 0, std::nullopt, 0}},
      {R"({"objective":"a","status":"completed"})",
       timeline::ThreadGoal{"a", timeline::GoalStatus::Complete, 0, std::nullopt, 0}},
      {R"({"objective":"  ","status":"paused"})", std::nullopt},
      {R"({"status":"paused"})", std::nullopt},
      {"null", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(parse_thread_goal(Json::parse(c.json)), c.goal);
  }
}

TEST(PlanSteps, SkipsStepsWithoutText) {
  EXPECT_EQ(plan_steps(Json::parse(
                R"([{"step":" a ","status":"in_progress"},{"step":""},{"status":"completed"},
      {"step":"b","status":"inProgress"},{"step":"c","status":"Completed"},{"step":"d","status":"completed"}])")),
            (std::vector<timeline::PlanStep>{{"a", timeline::STEP_IN_PROGRESS},
                                             {"b", timeline::STEP_IN_PROGRESS},
                                             {"c", timeline::STEP_PENDING},
                                             {"d", timeline::STEP_COMPLETED}}));
  EXPECT_TRUE(plan_steps(Json::parse(R"({"step":"a"})")).empty());
}

TEST(ChecklistLines, MarksOnlyExactlyCompleted) {
  EXPECT_EQ(checklist_lines(
                Json::parse(R"([{"content":"a","status":"Completed"},{"status":"completed"}])"),
                Json::parse(R"([{"content":"b","status":"pending"}])")),
            (std::vector<std::string>{"- [ ] a", "- [x] ", "- [ ] b"}));
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
