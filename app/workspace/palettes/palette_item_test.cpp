#include "app/workspace/palettes/palette_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kestrov_ide::workspace::palettes {
namespace {

// Groups of 2, 0 and 3 items: the widget's rows run through them in order.
TEST(PaletteItems, RowsMapToTheirGroupAndPlace) {
  PaletteGroups groups = {
      {BranchItem{"a"}, BranchItem{"b"}},
      {},
      {FileItem{"/p/x", "x"}, SessionItem{"s1", "Chat"}, ModelItem{"gpt-5", "GPT-5"}}};
  const std::vector<widgets::PaletteEntry> entries = palette_entries(groups);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].title, "b");
  EXPECT_EQ(entries[4].search_words, std::vector<std::string>{"gpt-5"});

  const struct {
    std::size_t row;
    std::optional<PalettePosition> position;
  } cases[] = {{0, PalettePosition{0, 0}},
               {1, PalettePosition{0, 1}},
               {2, PalettePosition{2, 0}},
               {4, PalettePosition{2, 2}},
               {5, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(palette_position(groups, c.row), c.position) << c.row;

  EXPECT_NE(palette_item_at(groups, {2, 2}), nullptr);
  EXPECT_EQ(palette_item_at(groups, {1, 0}), nullptr) << "an empty group";
  EXPECT_EQ(palette_item_at(groups, {0, 2}), nullptr) << "past the group's items";
  EXPECT_EQ(palette_item_at(groups, {3, 0}), nullptr) << "past the last group";
}

TEST(PaletteItems, QuickOpenLabelsFilesByTheirPathInTheProject) {
  const PaletteGroups groups = file_palette_groups(
      "/home/ana/app", {"/home/ana/app/README.md", "/home/ana/app/src/main.cpp"});
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(groups[0].size(), 2u);
  const auto& second = std::get<FileItem>(groups[0][1]);
  EXPECT_EQ(second.path, "/home/ana/app/src/main.cpp");
  EXPECT_EQ(second.label, "src/main.cpp");
  EXPECT_EQ(palette_entries(groups)[0].title, "README.md");
}

TEST(PaletteItems, TheBranchSwitcherLeavesOutTheCurrentBranch) {
  const std::vector<std::string> branches = {"feature", "main", "fix"};
  auto names = [](const PaletteGroups& groups) {
    std::vector<std::string> out;
    for (const PaletteItem& item : groups.at(0)) out.push_back(std::get<BranchItem>(item).name);
    return out;
  };
  EXPECT_EQ(names(branch_palette_groups(branches, "main")),
            (std::vector<std::string>{"feature", "fix"}));
  EXPECT_EQ(names(branch_palette_groups(branches, std::nullopt)), branches)
      << "an unknown current branch leaves every branch";
  EXPECT_TRUE(names(branch_palette_groups({"main"}, "main")).empty());
}

}  // namespace
}  // namespace kestrov_ide::workspace::palettes
