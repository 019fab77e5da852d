#include "app/workspace/builders/git_file_row.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::builders {
namespace {

using git::GitStatusEntry;
using kit::rgb_to_hsla;
using kit::testing::MODES;
using widgets::ThemeMode;

GitStatusEntry entry(std::string path, std::optional<char> index, std::optional<char> worktree,
                     bool untracked = false, bool conflicted = false) {
  return {std::move(path), std::nullopt, index, worktree, untracked, conflicted};
}

TEST(GitFileRowParts, SplitsTheNameFromItsFolder) {
  struct Case {
    const char* path;
    const char* name;
    const char* folder;
  };
  for (const Case& c : {Case{"src/app/main.rs", "main.rs", "src/app"},
                        Case{"README.md", "README.md", ""}, Case{"a//b.txt", "b.txt", "a"},
                        Case{"docs/a b.txt", "a b.txt", "docs"}, Case{"dir/", "", "dir"}}) {
    const PathParts parts = split_repo_path(c.path);
    EXPECT_EQ(parts.name, c.name) << c.path;
    EXPECT_EQ(parts.folder, c.folder) << c.path;
  }
}

TEST(GitFileRowLetter, StagedShowsTheIndexAndUnstagedTheMostUrgentState) {
  struct Case {
    GitStatusEntry entry;
    bool staged;
    char letter;
  };
  for (const Case& c : {
           Case{entry("a", std::nullopt, std::nullopt, true), false, 'U'},
           Case{entry("a", std::nullopt, std::nullopt, true, true), false, '!'},
           Case{entry("a", 'A', 'D'), false, 'D'},
           Case{entry("a", 'R', std::nullopt), false, 'R'},
           Case{entry("a", std::nullopt, std::nullopt), false, 'M'},
           Case{entry("a", 'R', 'M'), true, 'R'},
           Case{entry("a", std::nullopt, 'M'), true, 'M'},
           Case{entry("a", std::nullopt, std::nullopt, false, true), true, 'M'},
       }) {
    EXPECT_EQ(git_row_letter(c.entry, c.staged), c.letter)
        << c.entry.index_status.value_or(' ') << c.entry.worktree_status.value_or(' ')
        << (c.staged ? " staged" : " unstaged");
  }
}

TEST(GitFileRowButton, CarriesThePathUnchangedInItsId) {
  EXPECT_EQ(git_stage_button_id("docs/a b.txt", false), "git-stage-docs/a b.txt");
  EXPECT_EQ(git_stage_button_id("docs/a b.txt", true), "git-unstage-docs/a b.txt");
}

class GitFileRowTest : public kit::testing::BuilderTest {};

TEST_F(GitFileRowTest, LetterColoursPerMode) {
  for (auto mode : MODES) {
    SCOPED_TRACE(kit::testing::mode_name(mode));
    widgets::set_theme_mode(app_, mode);
    const bool dark = mode == ThemeMode::Dark;
    const toolkit::Hsla danger = rgb_to_hsla(dark ? 0xF87171 : 0xAD1F1F);
    const toolkit::Hsla success = rgb_to_hsla(dark ? 0x4ADE80 : 0x0F6A35);
    const toolkit::Hsla warning = rgb_to_hsla(dark ? 0xFBBF24 : 0x954306);
    for (char letter : {'!', 'D'}) EXPECT_EQ(git_letter_color(letter, app_), danger) << letter;
    for (char letter : {'?', 'A', 'U'})
      EXPECT_EQ(git_letter_color(letter, app_), success) << letter;
    for (char letter : {'M', 'R', 'C', 'T'})
      EXPECT_EQ(git_letter_color(letter, app_), warning) << letter;
  }
}

TEST_F(GitFileRowTest, RowClickOpensTheDiffAndButtonClickOnlyStages) {
  kestrov_kernel::ScopedUiLanguage english(true);
  struct Opened {
    std::string path;
    bool staged;
  };
  std::vector<Opened> opened;
  std::vector<Opened> staging;
  for (bool staged : {false, true}) {
    SCOPED_TRACE(staged ? "staged" : "unstaged");
    opened.clear();
    staging.clear();
    const GitStatusEntry file = entry("docs/a b.txt", 'M', 'M');
    draw(ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
      return git_file_row(app, "row", file, staged,
                          {[&](GitStatusEntry e, bool s, toolkit::Window&, toolkit::App&) {
                             opened.push_back({e.path, s});
                           },
                           [&](std::string path, bool stage, toolkit::Window&, toolkit::App&) {
                             staging.push_back({path, stage});
                           }});
    });
    const std::string button = git_stage_button_id(file.path, staged);
    EXPECT_NE(element("row").text.find(staged ? "Unstage" : "Stage"), std::string::npos);
    EXPECT_EQ(element(toolkit::ElementId(button)).text, staged ? "Unstage" : "Stage");

    const toolkit::Bounds box = bounds(toolkit::ElementId(button));
    app_.simulate_click(*page_,
                        {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    ASSERT_EQ(staging.size(), 1u);
    EXPECT_EQ(staging[0].path, "docs/a b.txt");
    EXPECT_EQ(staging[0].staged, !staged) << "the button moves the file to the other list";
    EXPECT_TRUE(opened.empty()) << "the button's click does not open the diff";

    const toolkit::Bounds row = bounds("row");
    app_.simulate_click(*page_, {row.origin.x + 4, row.origin.y + row.size.height / 2});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].staged, staged);
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
