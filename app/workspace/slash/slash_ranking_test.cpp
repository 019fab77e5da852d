#include "app/workspace/slash/slash_ranking.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/slash/slash_commands.h"
#include "app/workspace/slash/testing_slash.h"

namespace kestrov_ide::workspace::slash {
namespace slash_ranking_test {

using testing::command_names;
using Names = std::vector<std::string_view>;

TEST(EditDistance, CountsCodePointEdits) {
  struct Case {
    std::string_view a;
    std::string_view b;
    std::size_t distance;
  };
  const std::vector<Case> cases = {
      {"", "", 0},           {"abc", "", 3}, {"kitten", "sitting", 3},
      {"modle", "model", 2},                 // a swap is two edits
      {"modle", "mode", 1},  {"ä", "a", 1},  // two bytes, one character
      {"hélo", "help", 2},   {"Ä", "ä", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit_distance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(edit_distance(c.b, c.a), c.distance) << c.b << " / " << c.a;
    const auto within_two = c.distance <= 2 ? std::optional(c.distance) : std::nullopt;
    EXPECT_EQ(edit_distance_within(c.a, c.b, 2), within_two) << c.a << " / " << c.b;
  }
  // Lengths apart by more than the limit need no measuring.
  EXPECT_EQ(edit_distance_within(std::string(100'000, 'q'), "help", 2), std::nullopt);
}

TEST(SlashMatchRank, ClassesAndWhetherAnAliasReachedThem) {
  using enum SlashMatchClass;
  struct Case {
    std::string_view query;
    std::string_view command;
    std::optional<SlashMatchRank> rank;
  };
  const std::vector<Case> cases = {
      {"", "help", SlashMatchRank{Exact, false}},
      {"help", "help", SlashMatchRank{Exact, false}},
      {"usage", "status", SlashMatchRank{Exact, true}},
      {"hel", "help", SlashMatchRank{Prefix, false}},
      {"el", "help", SlashMatchRank{Substring, false}},
      {"hlp", "help", SlashMatchRank{Subsequence, false}},
      {"hepl", "help", SlashMatchRank{Near, false}},
      // The alias's prefix beats the name's substring: class first, then the alias flag.
      {"us", "status", SlashMatchRank{Prefix, true}},
      // Both words hold "e": at equal class the name wins.
      {"e", "speak", SlashMatchRank{Substring, false}},
      {"tts", "speak", SlashMatchRank{Exact, true}},
      // Two edits at three bytes still match; three do not.
      {"mod", "pwd", SlashMatchRank{Near, false}},
      {"hel", "dashboard", SlashMatchRank{Near, true}},  // through "web"
      {"mod", "new", std::nullopt},
      // Two-byte queries never match by edits, although "rc" is two edits from "zq".
      {"zq", "remote-control", std::nullopt},
      // The ranking is case-sensitive; the popup lower-cases the query before.
      {"HEL", "help", std::nullopt},
  };
  for (const Case& c : cases) {
    const SlashCommand* command = find_slash_command(c.command);
    ASSERT_NE(command, nullptr) << c.command;
    EXPECT_EQ(slash_match_rank(c.query, *command), c.rank) << c.query << " on " << c.command;
  }
}

TEST(SlashMatches, BestClassFirstThenNamesThenCatalogueOrder) {
  struct Case {
    std::string_view query;
    Names names;
  };
  const std::vector<Case> cases = {
      // Prefix on names, prefix on aliases (read, resume), substring, subsequence.
      {"re",
       {"recap", "review", "rewind", "rename", "retry", "remote-control", "speak", "sessions",
        "share", "presets", "export-memory", "archive", "harness"}},
      {"mo", {"model", "mode", "memory", "export-memory", "remote-control"}},
      // Both near; the distance does not order within the class, the catalogue does.
      {"modle", {"model", "mode"}},
      {"mod", {"model", "mode", "mic", "mcp", "pwd"}},
      {"hel", {"help", "new", "dashboard"}},
      {"x", {"context", "export", "export-memory"}},
      {"zz", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(command_names(slash_matches(c.query)), c.names) << c.query;
  }
  EXPECT_EQ(command_names(slash_matches("undo")).front(), "rewind");
}

TEST(SlashMatches, EmptyQueryListsTheWholeCatalogue) {
  const std::vector<const SlashCommand*> all = slash_matches("");
  ASSERT_EQ(all.size(), SLASH_COMMANDS.size());
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], &SLASH_COMMANDS[i]);
}

}  // namespace slash_ranking_test
}  // namespace kestrov_ide::workspace::slash
