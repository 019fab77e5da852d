#include "app/workspace/window_actions/action_rules.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::window_actions {
namespace {

using kestrov_ide_engine::api::EngineKind;

TEST(ActionRulesTest, TheEngineCycleReachesTheRoverarOnlyWhileItRunsHere) {
  struct Case {
    EngineKind active;
    bool harness_runs;
    bool remote_link;
    EngineKind next;
  };
  const Case cases[] = {
      {EngineKind::Chat, false, false, EngineKind::Core},
      {EngineKind::Chat, true, true, EngineKind::Core},
      {EngineKind::Core, true, false, EngineKind::Harness},
      {EngineKind::Core, false, false, EngineKind::Chat},
      {EngineKind::Core, true, true, EngineKind::Chat},
      {EngineKind::Harness, true, false, EngineKind::Chat},
  };
  for (const Case& c : cases)
    EXPECT_EQ(next_engine_kind(c.active, c.harness_runs, c.remote_link), c.next)
        << static_cast<int>(c.active) << c.harness_runs << c.remote_link;
}

TEST(ActionRulesTest, TabStepsWrapAroundTheStrip) {
  EXPECT_EQ(stepped_tab(5, 4, 1), 0u);
  EXPECT_EQ(stepped_tab(5, 0, -1), 4u);
  EXPECT_EQ(stepped_tab(5, 2, 1), 3u);
  EXPECT_EQ(stepped_tab(1, 0, 1), 0u);
  EXPECT_EQ(stepped_tab(0, std::nullopt, 1), std::nullopt);
  EXPECT_EQ(stepped_tab(3, std::nullopt, -1), 2u);
}

TEST(ActionRulesTest, TheAttentionPillTakesQuestionsFirstAndSkipsTheShownSession) {
  const std::vector<AttentionEntry> entries{
      {"ended", 2}, {"ignored", 1}, {"asks", 0}, {"later", 3}, {"odd", 7}};
  EXPECT_EQ(attention_pill_target(entries, std::nullopt), "asks");
  EXPECT_EQ(attention_pill_target(entries, std::string("asks")), "ended");
  // Only the shown session waits: it opens again.
  EXPECT_EQ(attention_pill_target({{"shown", 3}}, std::string("shown")), "shown");
  EXPECT_EQ(attention_pill_target({{"ignored", 1}}, std::nullopt), std::nullopt);
  EXPECT_EQ(attention_pill_target({}, std::nullopt), std::nullopt);
}

TEST(ActionRulesTest, AProjectHeaderClickFocusesOrClearsTheFocus) {
  EXPECT_EQ(toggled_project_focus(std::nullopt, "/p/a"), "/p/a");
  EXPECT_EQ(toggled_project_focus(std::string("/p/a"), "/p/a"), std::nullopt);
  EXPECT_EQ(toggled_project_focus(std::string("/p/a/"), "/p/a"), std::nullopt);
  EXPECT_EQ(toggled_project_focus(std::string("/p/a"), "/p/b"), "/p/b");
  EXPECT_EQ(toggled_project_focus(std::string("/p/ab"), "/p/a"), "/p/a");
}

TEST(ActionRulesTest, APromptGoesAfterWhatTheComposerHoldsWithABlankLine) {
  EXPECT_EQ(composer_with_prompt("look here", "Explain"), "look here\n\nExplain");
  EXPECT_EQ(composer_with_prompt(" \n\t", "Explain"), "Explain");
  EXPECT_EQ(composer_with_prompt("", "Explain"), "Explain");
}

}  // namespace
}  // namespace kestrov_ide::workspace::window_actions
