#include "app/workspace/desk/goal/goal_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "app/kit/builder_test_support.h"

namespace kestrov_ide::workspace::goal {
namespace {

using kestrov_ide_engine::timeline::GoalStatus;
using kestrov_ide_engine::timeline::ThreadGoal;

TEST(GoalBarTexts, TokensAndTimeMakeTheMetaText) {
  struct Case {
    std::int64_t tokens;
    std::int64_t seconds;
    std::optional<std::string> meta;
  };
  const Case cases[] = {
      {1'234'567, 0, "1.2M tok"},    {2'030'000, 0, "2M tok"}, {999'999, 0, "1000K tok"},
      {999, 75, "999 tok · 1m 15s"}, {0, 3'725, "1h 2m 5s"},   {0, 59, "59s"},
      {-5, 0, std::nullopt},         {0, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    ThreadGoal goal{.objective = "x", .tokens_used = c.tokens, .time_used_seconds = c.seconds};
    EXPECT_EQ(goal_meta_text(goal), c.meta) << c.tokens << " " << c.seconds;
  }
}

class GoalBarTest : public kit::testing::BuilderTest {
 protected:
  void draw_bar(ThreadGoal goal, bool editing) {
    draw(widgets::ThemeMode::Dark, [this, goal, editing](toolkit::App& app) {
      auto count = [](int& n) {
        return [&n](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) { ++n; };
      };
      toolkit::AnyElement field;
      if (editing) field = toolkit::div().id("goal-field-stand-in").w(toolkit::px(40));
      return toolkit::AnyElement(render_goal_bar(goal, field,
                                                 GoalBarActions{.toggle_pause = count(paused_),
                                                                .edit = count(edits_),
                                                                .save = count(saves_),
                                                                .cancel = count(cancels_),
                                                                .clear = count(clears_)},
                                                 app));
    });
  }
  bool has(const std::string& id) {
    return window().find_element(toolkit::ElementId(id)) != nullptr;
  }
  int paused_ = 0, edits_ = 0, saves_ = 0, cancels_ = 0, clears_ = 0;
};

TEST_F(GoalBarTest, EditingSwapsTheTextAndActionsForTheFieldWithSaveAndCancel) {
  const ThreadGoal goal{.objective = "Ship the release", .status = GoalStatus::Blocked};
  draw_bar(goal, false);
  for (const char* id : {"ongoing-goal-bar", "ongoing-goal-text", "goal-toggle-pause",
                         "goal-edit-btn", "goal-clear-btn"})
    EXPECT_TRUE(has(id)) << id;
  EXPECT_FALSE(has("goal-edit-save"));

  draw_bar(goal, true);
  for (const char* id : {"goal-field-stand-in", "goal-edit-save", "goal-edit-cancel"})
    EXPECT_TRUE(has(id)) << id;
  EXPECT_FALSE(has("ongoing-goal-text"));
  EXPECT_FALSE(has("goal-toggle-pause"));
}

}  // namespace
}  // namespace kestrov_ide::workspace::goal
