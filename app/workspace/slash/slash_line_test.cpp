#include "app/workspace/slash/slash_line.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::slash {
namespace slash_line_test {

RunSlashCommand run(std::string_view name, std::string_view argument) {
  return RunSlashCommand{find_slash_command(name), std::string(argument)};
}

TEST(ResolveSlashLine, RunsTellsOrSends) {
  kestrov_kernel::ScopedUiLanguage english(true);
  struct Case {
    std::string_view text;
    SlashLine line;
  };
  const std::vector<Case> cases = {
      {"/help", run("help", "")},
      {"  /HELP  ", run("help", "")},
      {"/Btw what is X?", run("side", "what is X?")},
      {"/usage", run("status", "")},  // an alias runs under the name
      {"/contxt",
       UnknownSlashCommand{
           "Unknown command /contxt — did you mean /context? Type / to see all commands."}},
      {"/xyzzy",
       UnknownSlashCommand{"Unknown command /xyzzy. Type /help or / to see available commands."}},
      // A suggestion keeps the line from being sent, argument or not.
      {"/comp the old turns",
       UnknownSlashCommand{
           "Unknown command /comp — did you mean /compact? Type / to see all commands."}},
      // Nothing like a command, and more text: the user meant a prompt.
      {"/xyzzy is a magic word", SendAsPrompt{}},
      {"/usr/lib holds libraries", SendAsPrompt{}},
      {"/", SendAsPrompt{}},
      {"/ hello", SendAsPrompt{}},
      {"hello", SendAsPrompt{}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve_slash_line(c.text), c.line) << c.text;
  }
}

}  // namespace slash_line_test
}  // namespace kestrov_ide::workspace::slash
