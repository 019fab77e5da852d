#include "app/workspace/memory/agents_md.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::memory {
namespace {

struct RememberCase {
  const char* name;
  std::string_view before;
  std::string_view text;
  std::string_view after;
};

TEST(RememberSection, AddsTheTextAsTheSectionsLastItem) {
  const RememberCase cases[] = {
      {"empty file", "", "Use tabs", "## Remember\n\n- Use tabs\n"},
      {"no section yet", "# Project\n\nRules.\n", "Use tabs",
       "# Project\n\nRules.\n\n## Remember\n\n- Use tabs\n"},
      {"no final line feed", "# Project", "Use tabs", "# Project\n\n## Remember\n\n- Use tabs\n"},
      {"at the end of a section", "## Remember\n\n- Old\n", "New", "## Remember\n\n- Old\n- New\n"},
      {"before the next heading", "## Remember\n\n- Old\n\n## Style\n\nShort.\n", "New",
       "## Remember\n\n- Old\n- New\n\n## Style\n\nShort.\n"},
      {"a deeper heading stays inside", "## Remember\n\n### Tests\n- Old\n# Next\n", "New",
       "## Remember\n\n### Tests\n- Old\n- New\n\n# Next\n"},
      {"an empty section", "## Remember\n## Style\n", "New", "## Remember\n\n- New\n\n## Style\n"},
      {"carriage returns", "## Remember\r\n\r\n- Old\r\n", "New",
       "## Remember\r\n\r\n- Old\n- New\n"},
      {"several lines stay one item", "", "  Line one\nLine two\n\n",
       "## Remember\n\n- Line one\n  Line two\n"},
      {"a similar heading is another section", "## Remembered\n", "New",
       "## Remembered\n\n## Remember\n\n- New\n"},
  };
  for (const RememberCase& c : cases)
    EXPECT_EQ(add_to_remember_section(c.before, c.text), c.after) << c.name;
}

std::string read_back(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RememberInFile, CreatesTheFileThenAddsToIt) {
  const kestrov_kernel::TempDir dir;
  const auto path = dir.path() / "AGENTS.md";
  ASSERT_TRUE(remember_in_file(path, "First").has_value());
  ASSERT_TRUE(remember_in_file(path, "Second").has_value());
  EXPECT_EQ(read_back(path), "## Remember\n\n- First\n- Second\n");
}

TEST(RememberInFile, AnUnreadableFileIsLeftAloneWithAReason) {
  const kestrov_kernel::TempDir dir;
  const auto path = dir.path() / "AGENTS.md";
  std::filesystem::create_directory(path);  // a folder where the file should be
  const auto result = remember_in_file(path, "First");
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().find("AGENTS.md"), std::string::npos) << result.error();
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace kestrov_ide::workspace::memory
