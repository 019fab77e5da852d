#include "engine/timeline/output.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrov_ide_engine::timeline {
namespace {

TEST(KeepOutputTail, CutsOnCharacterBoundaries) {
  const std::string three_byte = "\xE2\x82\xAC";  // €
  const std::string two_byte = "\xC3\xA9";        // é
  struct Case {
    const char* name;
    std::string output;
    std::size_t kept;
    std::string starts_with;
  } cases[] = {
      {"at the limit", std::string(COMMAND_OUTPUT_LIMIT, 'a'), COMMAND_OUTPUT_LIMIT, "a"},
      {"one byte over", "b" + std::string(COMMAND_OUTPUT_LIMIT, 'a'), COMMAND_OUTPUT_LIMIT, "a"},
      // The cut lands inside the euro sign: the whole sign goes.
      {"wide first character", three_byte + std::string(COMMAND_OUTPUT_LIMIT - 2, 'a'),
       COMMAND_OUTPUT_LIMIT - 2, "a"},
      // The cut lands on the start of a character, which stays.
      {"boundary right at the cut", "xy" + two_byte + std::string(COMMAND_OUTPUT_LIMIT - 2, 'a'),
       COMMAND_OUTPUT_LIMIT, two_byte},
      {"short", "hello", 5, "hello"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    keep_output_tail(c.output);
    EXPECT_EQ(c.output.size(), c.kept);
    EXPECT_TRUE(c.output.starts_with(c.starts_with));
  }
}

TEST(ReplaceChanges, BecomesACopyOfTheNewList) {
  auto change = [](std::string path) {
    return FileChange{std::move(path), {protocol::PatchChangeKind::Add{}}, "+x\n", 1, 0};
  };
  std::vector<FileChange> changes = {change("a"), change("b"), change("c")};
  const std::vector<FileChange> received = {change("z")};
  replace_changes(changes, received);
  EXPECT_EQ(changes, received);
  replace_changes(changes, {change("p"), change("q")});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].path, "q");
}

}  // namespace
}  // namespace kestrov_ide_engine::timeline
