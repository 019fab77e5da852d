#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace/entries/testing_entry_context.h"
#include "app/workspace/turn_cards/step_card_texts.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "kernel/bilingual.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::turn_cards {
namespace {

namespace api = kestrov_ide_engine::api;
using entries::Item;
using entries::TimelineEntry;
using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::ItemStatus;

TEST(StepCardTexts, TitlesCountRowsInBothLanguages) {
  const bool english = kestrov_kernel::UI_ENGLISH.load();
  struct Case {
    bool english;
    std::size_t steps;
    bool running;
    std::string_view title;
  } cases[] = {
      {true, 1, false, "Agent took 1 step"},         {true, 3, false, "Agent took 3 steps"},
      {true, 1, true, "Agent is working (1 step)…"}, {true, 2, true, "Agent is working (2 steps)…"},
      {false, 1, false, "Agent đã làm 1 bước"},      {false, 4, true, "Agent đang làm (4 bước)…"},
  };
  for (const Case& c : cases) {
    kestrov_kernel::UI_ENGLISH = c.english;
    EXPECT_EQ(step_card_title(c.steps, c.running), c.title);
  }
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(step_files_label({"a.rs"}, false), "Read 1 file: a.rs");
  EXPECT_EQ(step_files_label({"a", "b", "c"}, true), "Edited 3 files: a, b, c");
  EXPECT_EQ(step_files_label({"a", "b", "c", "d"}, false), "Read 4 files: a, b, c +1 more");
  EXPECT_EQ(step_matches_text(1), "1 match");
  EXPECT_EQ(step_matches_text(7), "7 matches");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(step_files_label({"a", "b"}, true), "Sửa 2 file: a, b");
  EXPECT_EQ(step_matches_text(7), "7 chỗ");
  kestrov_kernel::UI_ENGLISH = english;
}

class StepCardTest : public entries::testing::EntryTest {
 protected:
  StepCardTest() : english_(kestrov_kernel::UI_ENGLISH.exchange(true)) {}
  ~StepCardTest() override { kestrov_kernel::UI_ENGLISH = english_; }

  void add(Item item, bool settled = true) {
    const std::string key = "item-" + std::to_string(timeline_.entries().size());
    timeline_.push(
        TimelineEntry{.body = std::move(item), .key = key, .turn_id = "t1", .settled = settled});
    indices_.push_back(timeline_.entries().size() - 1);
  }
  void add_command(std::string command, std::optional<std::int32_t> exit_code,
                   ItemStatus status = ItemStatus::Completed, std::string output = {},
                   bool settled = true) {
    add(Item::Command{.command = std::move(command),
                      .output = std::move(output),
                      .exit_code = exit_code,
                      .status = status},
        settled);
  }
  // Draws with the window that renders, as the timeline list does.
  void draw_card(const api::ApprovalRequest* pending = nullptr) {
    widgets::set_theme_mode(app_, widgets::ThemeMode::Light);
    show([this, pending](toolkit::Window& window) -> toolkit::AnyElement {
      const std::string first = timeline_.entries()[indices_.front()].key;
      return toolkit::div()
          .id("page")
          .w(toolkit::px(760))
          .child(toolkit::div().id("card").w_full().child(
              render_step_card(indices_, first, pending, context(app_), window)));
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  std::string head() { return element("step-head-item-0").text; }
  std::string row(std::size_t i) {
    return element(toolkit::ElementId("step-row-item-0-" + std::to_string(i))).text;
  }

  std::vector<std::size_t> indices_;
  bool english_;
};

TEST_F(StepCardTest, FinishedRunListsOneRowPerStep) {
  add_command("cat src/a.rs", 0);
  add_command("head -n 5 src/b.rs", 0);
  add(Item::Files{.changes = {FileChange{.path = "src/a.rs", .added = 3, .removed = 0}},
                  .status = ItemStatus::Completed});
  add_command("make build", 2, ItemStatus::Failed);
  add_command("grep foo /missing", 2, ItemStatus::Failed, "grep: /missing: No such file");
  add_command("cargo test", 0, ItemStatus::Completed,
              "test result: ok. 5 passed; 0 failed; 0 ignored");
  draw_card();

  EXPECT_EQ(head(), "Agent took 5 steps");
  EXPECT_EQ(row(0), "Read 2 files: a.rs, b.rs");
  EXPECT_EQ(row(1), "Edited 1 file: a.rs+3\u22120");
  EXPECT_EQ(row(2), "Runmake buildexit code 2");
  EXPECT_EQ(row(3), "Searchfooin/missing1 match");
  EXPECT_EQ(row(4), "Run testscargo testPassed · 5/5");
}

TEST_F(StepCardTest, EditsOpenTheChangesTabAndOtherRowsOpenInPlace) {
  add(Item::Files{.changes = {FileChange{.path = "a.txt", .added = 1, .removed = 0}},
                  .status = ItemStatus::Completed});
  add_command("ls -la src", 0, ItemStatus::Completed, "a\nb\n");
  add_command("rg needle src", 0, ItemStatus::Completed, "src/a:1\nsrc/b:2\nsrc/c:3\n");
  draw_card();
  EXPECT_EQ(row(2), "Searchneedleinsrc3 matches");

  click_centre("step-row-item-0-0");
  EXPECT_EQ(recorded_.changes_tab_shown, 1);
  EXPECT_TRUE(recorded_.toggles.empty());

  // A search with a count shows no chevron, yet opens on a click.
  click_centre("step-row-item-0-2");
  ASSERT_EQ(recorded_.toggles, std::vector<std::string>{"step-item-0-2"});
  redraw();
  EXPECT_NE(element("card").text.find("$ rg needle src"), std::string::npos);
  EXPECT_NE(element("card").text.find("src/c:3"), std::string::npos);

  click_centre("step-row-item-0-2");
  redraw();
  EXPECT_TRUE(expanded_.empty());
  EXPECT_EQ(element("card").text.find("$ rg needle src"), std::string::npos);
}

TEST_F(StepCardTest, OpenedCommandShowsItsLineAndOutputTailInTheRightColour) {
  add_command("bash -lc 'make all'", 2, ItemStatus::Failed, "compiling\nerror: boom\n");
  add_command("grep -r nothing .", 1, ItemStatus::Failed, "");
  add_command("true", 0);
  expanded_ = {"step-item-0-0", "step-item-0-1", "step-item-0-2"};
  draw_card();
  const std::string text = element("card").text;
  EXPECT_NE(text.find("$ make all"), std::string::npos);
  EXPECT_NE(text.find("error: boom"), std::string::npos);
  // A search that found nothing ends with 1 without failing: a chevron, no badge.
  EXPECT_EQ(row(1), "Searchnothingin.");
  EXPECT_NE(text.find("$ grep -r nothing ."), std::string::npos);
  EXPECT_NE(text.find("$ true"), std::string::npos);

  const toolkit::Hsla danger = widgets::theme(app_).colors.danger_text;
  bool red_output = false;
  for (const toolkit::GlyphRunItem* run : glyphs()) {
    if (run->color == danger) red_output = true;
  }
  EXPECT_TRUE(red_output);
}

TEST_F(StepCardTest, RunningStepsTurnTheHeaderIntoTheWorkingTitle) {
  add_command("sleep 5", std::nullopt, ItemStatus::Running, "", false);
  add(Item::Tool{.name = "fetch", .origin = "web", .status = ItemStatus::Completed});
  draw_card();
  EXPECT_EQ(head(), "Agent is working (2 steps)…");
  EXPECT_EQ(row(1), "web · fetch");

  // A command whose turn ended is done even when its status never said so.
  timeline_.entry_mut("item-0")->settled = true;
  redraw();
  EXPECT_EQ(head(), "Agent took 2 steps");
}

TEST_F(StepCardTest, FailedCommandWithoutExitCodeAndFailedTool) {
  add_command("deploy", std::nullopt, ItemStatus::Failed);
  add(Item::HarnessTool{.title = "browser", .status = ItemStatus::Failed});
  draw_card();
  EXPECT_EQ(row(0), "RundeployFailed");
  EXPECT_EQ(row(1), "browserFailed");
}

TEST_F(StepCardTest, APendingCommandWaitsWithoutRunning) {
  add_command("ls", 0);
  api::ApprovalRequest request;
  request.item_id = "cmd-9";
  request.payload = api::CommandApprovalPayload{.command = "rm -rf build"};
  request.options = {kestrov_ide_engine::protocol::ApprovalDecision::Accept{},
                     kestrov_ide_engine::protocol::ApprovalDecision::Decline{}};
  draw_card(&request);
  EXPECT_EQ(head(), "Agent took 2 steps");
  EXPECT_EQ(row(1).substr(0, 19), "rm -rf buildWaiting");

  // The waiting row covers no entry: it does not open.
  click_centre("step-row-item-0-1");
  EXPECT_TRUE(recorded_.toggles.empty());

  // Its buttons answer the request.
  click_centre(toolkit::ElementId("step-approval-item-0", 1));
  ASSERT_EQ(recorded_.answers.size(), 1u);
  EXPECT_EQ(recorded_.answers[0].first, "cmd-9");
  EXPECT_TRUE(std::holds_alternative<kestrov_ide_engine::protocol::ApprovalDecision::Decline>(
      recorded_.answers[0].second.value));
}

TEST_F(StepCardTest, AWaitingCommandEntryBecomesTheWaitingRow) {
  add_command("bash -lc 'npm publish'", std::nullopt, ItemStatus::Running, "", false);
  api::ApprovalRequest request;
  request.payload = api::CommandApprovalPayload{.command = "npm publish"};
  draw_card(&request);
  EXPECT_EQ(head(), "Agent took 1 step");
  EXPECT_EQ(row(0), "npm publishWaiting");
  // Another kind of request names no command: the entry runs on its own and the request
  // waits on a row of its own.
  kestrov_ide_engine::protocol::QuestionParams question;
  question.question = "Which branch?";
  request.item_id = "ask-1";
  request.payload = api::QuestionsPayload{{question}};
  request.options = {kestrov_ide_engine::protocol::ApprovalDecision::Cancel{}};
  draw_card(&request);
  EXPECT_EQ(head(), "Agent is working (2 steps)…");
  EXPECT_EQ(row(1).substr(0, 20), "Which branch?Waiting");
  click_centre(toolkit::ElementId("step-approval-item-0", 0));
  ASSERT_EQ(recorded_.answers.size(), 1u);
  EXPECT_EQ(recorded_.answers[0].first, "ask-1");
}

TEST_F(StepCardTest, NoRowsDrawNothing) {
  add(Item::Files{.changes = {FileChange{.path = "a.txt"}}, .status = ItemStatus::Declined});
  draw_card();
  EXPECT_EQ(bounds("card").size.height, 0);
}

}  // namespace
}  // namespace kestrov_ide::workspace::turn_cards
