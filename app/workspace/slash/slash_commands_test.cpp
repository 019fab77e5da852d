#include "app/workspace/slash/slash_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/slash/slash_query.h"
#include "app/workspace/slash/testing_slash.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::slash {
namespace slash_commands_test {

using testing::command_names;

TEST(SlashCommands, EveryWordIsUniqueAndRunsItsOwnCommandWhenTyped) {
  ASSERT_EQ(SLASH_COMMANDS.size(), 49u);
  std::set<std::string_view> seen;
  for (const SlashCommand& command : SLASH_COMMANDS) {
    std::vector<std::string_view> words{command.name};
    words.insert(words.end(), command.aliases.begin(), command.aliases.end());
    for (std::string_view word : words) {
      EXPECT_TRUE(seen.insert(word).second) << word << " names two commands";
      // A word the send path cannot parse, or that finds another entry, could never run.
      const auto parsed = parse_slash_command("/" + std::string(word));
      ASSERT_TRUE(parsed.has_value()) << word;
      EXPECT_EQ(parsed->word, word);
      EXPECT_EQ(find_slash_command(word), &command) << word;
    }
  }
}

TEST(SlashCommands, OrderHintsAndArguments) {
  std::vector<const SlashCommand*> first;
  std::vector<const SlashCommand*> with_argument;
  for (const SlashCommand& command : SLASH_COMMANDS) {
    if (first.size() < 8) first.push_back(&command);
    if (command.takes_arg()) with_argument.push_back(&command);
  }
  EXPECT_EQ(command_names(first),
            (std::vector<std::string_view>{"context", "recap", "side", "agents", "goal", "compact",
                                           "review", "init"}));
  EXPECT_EQ(command_names(with_argument),
            (std::vector<std::string_view>{"recap", "side", "goal", "compact", "review", "init",
                                           "model", "effort", "fast", "mode", "plan", "rewind",
                                           "rename", "export-memory", "remote-control"}));
  EXPECT_EQ(SLASH_COMMANDS.back().name, "help");
  EXPECT_EQ(find_slash_command("effort")->arg_hint, "[low|medium|high|xhigh|max]");
  EXPECT_EQ(find_slash_command("side")->arg_hint, "<câu hỏi>");
}

TEST(SlashCommands, FindMatchesNamesAndAliasesExactly) {
  struct Case {
    std::string_view word;
    std::string_view found;  // empty: none
  };
  const std::vector<Case> cases = {
      {"status", "status"},
      {"usage", "status"},
      {"rc", "remote-control"},
      {"export_memory", "export-memory"},
      {"undo", "rewind"},
      {"Status", ""},  // callers lower-case first
      {"stat", ""},
      {"", ""},
      {"/help", ""},
  };
  for (const Case& c : cases) {
    const SlashCommand* command = find_slash_command(c.word);
    EXPECT_EQ(command == nullptr ? std::string_view{} : command->name, c.found) << c.word;
  }
}

TEST(SlashCommands, DescriptionsFollowTheLanguage) {
  {
    kestrov_kernel::ScopedUiLanguage english(true);
    EXPECT_EQ(slash_command_description("compact"), "Compact conversation context to free tokens");
    EXPECT_EQ(slash_command_description("help"), "Show all available slash commands");
    EXPECT_EQ(slash_command_description("usage"), "Slash command");  // an alias is no name
    EXPECT_EQ(slash_command_description("nope"), "Slash command");
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(slash_command_description("compact"), "Nén ngữ cảnh hội thoại để giải phóng token");
  EXPECT_EQ(slash_command_description("nope"), "Lệnh nhanh");
}

}  // namespace slash_commands_test
}  // namespace kestrov_ide::workspace::slash
