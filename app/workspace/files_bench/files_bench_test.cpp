#include "app/workspace/files_bench/files_bench.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::files_bench {
namespace {

TEST(FilesBenchTest, TheBenchShowsOnlyTabsItCanShowInTabOrder) {
  const FilesBench bench{.tabs = {"b.png", "notes.bin", "a.rs"}};
  const auto files = bench_files(bench, [](const auto& path) { return path != "notes.bin"; });
  EXPECT_EQ(files, (std::vector<std::filesystem::path>{"b.png", "a.rs"}));
}

TEST(FilesBenchTest, TheSplitButtonOpensClosesAndFollowsTheSelection) {
  const std::vector<std::filesystem::path> files{"a.rs", "b.png", "c.pdf"};
  struct Case {
    std::optional<std::filesystem::path> selected;
    std::optional<std::filesystem::path> split;
    std::filesystem::path selected_after;
    std::optional<std::filesystem::path> split_after;
  };
  const Case cases[] = {
      // The selected file gets the first other file beside it.
      {"b.png", std::nullopt, "b.png", "a.rs"},
      {"a.rs", std::nullopt, "a.rs", "b.png"},
      // A split that shows the target closes.
      {"c.pdf", "c.pdf", "c.pdf", std::nullopt},
      // A selection that left the bench falls back to the first bench file.
      {"gone.txt", std::nullopt, "a.rs", "b.png"},
      {std::nullopt, "a.rs", "a.rs", std::nullopt},
  };
  for (const Case& c : cases) {
    FilesBench bench{.tabs = files, .selected = c.selected, .split = c.split};
    ASSERT_TRUE(toggle_bench_split(bench, files));
    EXPECT_EQ(bench.selected, c.selected_after);
    EXPECT_EQ(bench.split, c.split_after) << c.selected.value_or("none");
  }
}

TEST(FilesBenchTest, WithoutBenchFilesTheSplitButtonDoesNothing) {
  FilesBench bench{.tabs = {"x.bin"}, .selected = "x.bin"};
  EXPECT_FALSE(toggle_bench_split(bench, {}));
  EXPECT_EQ(bench.selected, "x.bin");
  EXPECT_EQ(bench.split, std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::files_bench
