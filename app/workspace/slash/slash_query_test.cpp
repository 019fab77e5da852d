#include "app/workspace/slash/slash_query.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrov_ide::workspace::slash {
namespace slash_query_test {

TEST(SlashCommandLookup, OnlyASlashWordAtTheVeryStartIsAQuery) {
  struct Case {
    std::string_view text;
    std::optional<std::string> query;
  };
  const std::vector<Case> cases = {
      {"/", ""},
      {"/mo", "mo"},
      {"/MO", "mo"},
      {"/Äb", "Äb"},  // only ASCII letters are lowered
      {"/export-memory", "export-memory"},
      {"/mo.x", "mo.x"},
      {"", std::nullopt},
      {"mo", std::nullopt},
      {" /mo", std::nullopt},  // the slash must be the first byte
      {"/mo ", std::nullopt},  // a blank closes the popup
      {"/mo\nmore", std::nullopt},
      {"/mo\u3000", std::nullopt},  // any Unicode white space
      {"/usr/bin", std::nullopt},
      {"//", std::nullopt},
      {"/a\\b", std::nullopt},
      {"hi /mo", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(slash_command_lookup(c.text), c.query) << c.text;
  }
}

TEST(ParseSlashCommand, SplitsWordAndArgument) {
  struct Case {
    std::string_view text;
    std::optional<SlashInvocation> parsed;
  };
  const std::vector<Case> cases = {
      {"/help", SlashInvocation{"help", ""}},
      {"  /HELP \n", SlashInvocation{"help", ""}},
      // The word is lowered, the argument keeps its case and inner spaces.
      {"/Btw  Is  X ready? ", SlashInvocation{"btw", "Is  X ready?"}},
      {"/goal\tship it", SlashInvocation{"goal", "ship it"}},
      {"/export_memory notes.md", SlashInvocation{"export_memory", "notes.md"}},
      {"/x\u00a0y", SlashInvocation{"x", "y"}},
      {"/unknown-word rest", SlashInvocation{"unknown-word", "rest"}},
      {"", std::nullopt},
      {"/", std::nullopt},
      {"/ help", std::nullopt},
      {"/usr/bin/env", std::nullopt},
      {"/dir\\file", std::nullopt},
      {"/héllo", std::nullopt},
      {"/a.b", std::nullopt},
      {"hello /help", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_slash_command(c.text), c.parsed) << c.text;
  }
}

}  // namespace slash_query_test
}  // namespace kestrov_ide::workspace::slash
