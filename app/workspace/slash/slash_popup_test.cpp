#include "app/workspace/slash/slash_popup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/slash/slash_popup_texts.h"
#include "app/workspace/slash/testing_slash.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::slash {
namespace slash_popup_test {

using testing::command_names;
using Names = std::vector<std::string_view>;
using Indices = std::vector<std::size_t>;

const std::vector<SlashSkill> SKILLS = {
    {"fix-lint", "Fixes lint errors"},
    {"jq-filter", "Filters JSON with jq"},
    {"Xcode-Build", "Builds the iOS app"},
    {"review pr", "Reviews a pull request"},
    {"a", ""},
    {"b", ""},
    {"c", ""},
};

TEST(SlashPopupRows, FollowTheTextThePickAndTheDismissal) {
  const SlashCommand* model = find_slash_command("model");
  struct Case {
    std::string_view text;
    const SlashCommand* picked;
    std::optional<std::string> dismissed;
    Names commands;
    Indices skills;
  };
  const std::vector<Case> cases = {
      {"/",
       nullptr,
       std::nullopt,
       {"context", "recap", "side", "agents", "goal", "compact", "review", "init"},
       {0, 1, 2, 3, 4}},
      // Eight of the thirteen matches; skills match by words of their name, any case.
      {"/re",
       nullptr,
       std::nullopt,
       {"recap", "review", "rewind", "rename", "retry", "remote-control", "speak", "sessions"},
       {3}},
      {"/X", nullptr, std::nullopt, {"context", "export", "export-memory"}, {0, 2}},
      {"/jq", nullptr, std::nullopt, {}, {1}},  // skills alone open the popup
      {"/zz", nullptr, std::nullopt, {}, {}},
      {" /re", nullptr, std::nullopt, {}, {}},
      {"/re view", nullptr, std::nullopt, {}, {}},
      {"/src/re", nullptr, std::nullopt, {}, {}},
      {"/", model, std::nullopt, {}, {}},  // a picked chip hides the popup
      {"/re", nullptr, "/re", {}, {}},
      {"/rev", nullptr, "/re", {"review", "new", "speak", "remote-control", "dashboard"}, {3}},
  };
  for (const Case& c : cases) {
    SlashPopupState state{c.picked, c.dismissed, 0};
    const SlashPopupRows rows = slash_popup_rows(state, c.text, SKILLS);
    EXPECT_EQ(command_names(rows.commands), c.commands) << c.text;
    EXPECT_EQ(rows.skills, c.skills) << c.text;
  }
  // Without the core's skills the same text lists commands only.
  EXPECT_EQ(slash_popup_rows({}, "/jq", {}).size(), 0u);
}

// "/x" lists three commands, then the skills fix-lint and Xcode-Build: five rows.
SlashPopupRows five_rows() {
  SlashPopupRows rows = slash_popup_rows({}, "/x", SKILLS);
  EXPECT_EQ(rows.commands.size(), 3u);
  EXPECT_EQ(rows.skills, (Indices{0, 2}));
  return rows;
}

TEST(SlashPopupMove, WrapsOverCommandsAndSkills) {
  const SlashPopupRows rows = five_rows();
  struct Case {
    std::size_t from;
    int delta;
    std::size_t to;
  };
  const std::vector<Case> cases = {
      {0, -1, 4},  // Up on the first row goes to the last skill
      {4, +1, 0},
      {2, +1, 3},  // from the last command into the skills
      {3, -1, 2},
      // A selection past a list that shrank counts as the last row.
      {9, +1, 0},
      {9, -1, 3},
  };
  for (const Case& c : cases) {
    SlashPopupState state{nullptr, std::nullopt, c.from};
    EXPECT_EQ(selected_slash_row(state, rows), std::min<std::size_t>(c.from, 4));
    EXPECT_TRUE(slash_popup_move(state, rows, c.delta));
    EXPECT_EQ(state.slash_popup_selected, c.to) << c.from << " by " << c.delta;
  }
  SlashPopupState closed{nullptr, std::nullopt, 2};
  EXPECT_FALSE(slash_popup_move(closed, SlashPopupRows{}, +1));
  EXPECT_EQ(closed.slash_popup_selected, 2u);
}

TEST(SlashPopupAccept, PicksACommandOrHandsOverASkill) {
  const SlashPopupRows rows = five_rows();

  SlashPopupState on_command{nullptr, "/e", 1};
  const auto command = slash_popup_accept(on_command, rows);
  ASSERT_TRUE(command.has_value());
  EXPECT_EQ(std::get<AcceptedCommand>(*command).command, find_slash_command("export"));
  EXPECT_EQ(on_command.picked_slash_command, find_slash_command("export"));
  EXPECT_FALSE(on_command.slash_dismissed_text.has_value());
  EXPECT_EQ(on_command.slash_popup_selected, 0u);
  // The chip closes the popup whatever is typed next.
  EXPECT_TRUE(slash_popup_rows(on_command, "/x", SKILLS).empty());

  SlashPopupState past_end{nullptr, std::nullopt, 7};
  const auto skill = slash_popup_accept(past_end, rows);
  ASSERT_TRUE(skill.has_value());
  EXPECT_EQ(std::get<AcceptedSkill>(*skill).index, 2u);  // Xcode-Build, the last row
  EXPECT_EQ(past_end.picked_slash_command, nullptr);
  EXPECT_EQ(past_end.slash_popup_selected, 0u);

  SlashPopupState closed{};
  EXPECT_FALSE(slash_popup_accept(closed, SlashPopupRows{}).has_value());
}

TEST(SlashPopupDismiss, HidesOnlyTheTextItWasDismissedAt) {
  SlashPopupState state{nullptr, std::nullopt, 3};
  EXPECT_FALSE(dismiss_slash_popup(state, slash_popup_rows(state, "/zz", SKILLS), "/zz"));
  EXPECT_FALSE(state.slash_dismissed_text.has_value());

  ASSERT_TRUE(dismiss_slash_popup(state, slash_popup_rows(state, "/mo", SKILLS), "/mo"));
  EXPECT_EQ(state.slash_popup_selected, 0u);
  EXPECT_TRUE(slash_popup_rows(state, "/mo", SKILLS).empty());

  slash_text_changed(state, "/mod");
  EXPECT_EQ(command_names(slash_popup_rows(state, "/mod", SKILLS).commands),
            (Names{"model", "mode", "mic", "mcp", "pwd"}));
  // Deleting the character again does not bring the dismissal back.
  slash_text_changed(state, "/mo");
  EXPECT_FALSE(slash_popup_rows(state, "/mo", SKILLS).empty());

  // A change event that leaves the text as it was keeps the dismissal, but not the selection.
  ASSERT_TRUE(dismiss_slash_popup(state, slash_popup_rows(state, "/mo", SKILLS), "/mo"));
  state.slash_popup_selected = 2;
  slash_text_changed(state, "/mo");
  EXPECT_EQ(state.slash_dismissed_text, "/mo");
  EXPECT_EQ(state.slash_popup_selected, 0u);
}

TEST(SlashPopupPointer, SelectingReportsAChange) {
  SlashPopupState state{};
  EXPECT_TRUE(select_slash_row(state, 3));
  EXPECT_FALSE(select_slash_row(state, 3));
  EXPECT_EQ(state.slash_popup_selected, 3u);
}

TEST(PickedSlashChip, RemovedOnlyFromAnEmptyMessageBox) {
  SlashPopupState state{nullptr, "/st", 4};
  pick_slash_command(state, *find_slash_command("status"));
  EXPECT_EQ(state.picked_slash_command, find_slash_command("status"));
  EXPECT_FALSE(state.slash_dismissed_text.has_value());
  EXPECT_EQ(state.slash_popup_selected, 0u);

  // Backspace after a typed space deletes the space; the next one removes the chip.
  EXPECT_FALSE(remove_chip_from_empty_composer(state, " "));
  EXPECT_NE(state.picked_slash_command, nullptr);
  EXPECT_TRUE(remove_chip_from_empty_composer(state, ""));
  EXPECT_EQ(state.picked_slash_command, nullptr);
  EXPECT_FALSE(remove_chip_from_empty_composer(state, ""));
  // The clear button twice: the second click finds nothing to clear.
  pick_slash_command(state, *find_slash_command("status"));
  EXPECT_TRUE(clear_picked_slash_command(state));
  EXPECT_FALSE(clear_picked_slash_command(state));
}

TEST(PickedSlashChip, SendRunsItWithTheWholeTrimmedText) {
  SlashPopupState none{};
  EXPECT_FALSE(send_picked_slash_command(none, "/help").has_value());

  SlashPopupState state{};
  pick_slash_command(state, *find_slash_command("goal"));
  state.slash_dismissed_text = "x";
  state.slash_popup_selected = 2;
  // The text is not parsed, also when it starts with a slash.
  const auto run = send_picked_slash_command(state, "  /ship  v2 \n");
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->command, find_slash_command("goal"));
  EXPECT_EQ(run->argument, "/ship  v2");
  EXPECT_EQ(state.picked_slash_command, nullptr);
  EXPECT_FALSE(state.slash_dismissed_text.has_value());
  EXPECT_EQ(state.slash_popup_selected, 0u);
}

TEST(SlashPopupTexts, BothLanguages) {
  const SlashCommand& model = *find_slash_command("model");
  const SlashCommand& status = *find_slash_command("status");
  {
    kestrov_kernel::ScopedUiLanguage english(true);
    EXPECT_EQ(picked_slash_placeholder(model),
              "Add a message for /model or press Enter to run now · Backspace to remove");
    EXPECT_EQ(picked_slash_placeholder(status), "Press Enter to run /status · Backspace to remove");
    EXPECT_EQ(slash_popup_hint(), "Slash commands (↑↓ navigate · Tab/Enter attach · Esc dismiss)");
    EXPECT_EQ(slash_skills_heading(), "SKILLS");
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(picked_slash_placeholder(model),
            "Nhập nội dung kèm /model hoặc nhấn Enter để chạy ngay · Backspace để gỡ");
  EXPECT_EQ(picked_slash_placeholder(status), "Nhấn Enter để chạy /status · Backspace để gỡ");
  EXPECT_EQ(slash_popup_hint(), "Lệnh nhanh (↑↓ chọn · Tab/Enter gắn lệnh · Esc bỏ qua)");
  EXPECT_EQ(slash_skills_heading(), "SKILL");
}

}  // namespace slash_popup_test
}  // namespace kestrov_ide::workspace::slash
