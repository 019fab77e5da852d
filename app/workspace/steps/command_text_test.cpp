#include "app/workspace/steps/command_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrov_ide::workspace::steps {
namespace command_text_test {

TEST(StripShellWrapper, RemovesOneWrapperAndOnePairOfQuotes) {
  struct Case {
    const char* line;
    const char* stripped;
  };
  const Case cases[] = {
      {"bash -lc 'ls -la'", "ls -la"},
      {"/bin/zsh -lc \"rg foo src\"", "rg foo src"},
      {"  cat a.txt  ", "cat a.txt"},
      {"sh -c '", "'"},
      {"sh -c ''", ""},
      {"bash -c", "bash -c"},
      {"bash -c  'a'\"", "'a'\""},
      {"bash -lc 'bash -lc \"ls\"'", "bash -lc \"ls\""},
      {"BASH -lc ls", "BASH -lc ls"},
      {"/bin/bash -c 'echo \\'x\\''", "echo \\'x\\'"},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_shell_wrapper(c.line), c.stripped) << c.line;
}

TEST(CommandDisplayText, ShowsOneLineAndTheKindOfTheFirstProgram) {
  struct Case {
    const char* line;
    CommandKind kind;
    const char* text;
  };
  const Case cases[] = {
      {"bash -lc 'ls -la'", CommandKind::List, "ls -la"},
      {"/bin/zsh -lc \"rg foo src\"", CommandKind::Grep, "rg foo src"},
      {"  cat a.txt  ", CommandKind::Read, "cat a.txt"},
      {"sed -n 1,5p f", CommandKind::Read, "sed -n 1,5p f"},
      {"sed -i s/a/b/ f", CommandKind::Shell, "sed -i s/a/b/ f"},
      {"bash -lc 'cd src\n\n   make test'", CommandKind::Shell, "cd src make test"},
      {"bash -lc 'cd src && tail -f log'", CommandKind::Read, "cd src && tail -f log"},
      {"pwsh -Command Get-ChildItem src", CommandKind::List, "Get-ChildItem src"},
      {"cmd /c findstr /s foo *.cs", CommandKind::Grep, "findstr /s foo *.cs"},
      {"/usr/bin/Find . -name x", CommandKind::List, "/usr/bin/Find . -name x"},
      {"sh -c ''", CommandKind::Shell, "sh -c ''"},
      {"FOO=1 fd main", CommandKind::List, "FOO=1 fd main"},
      {"npm test", CommandKind::Shell, "npm test"},
      {"", CommandKind::Shell, ""},
  };
  for (const auto& c : cases) {
    auto [kind, text] = command_display_text(c.line);
    EXPECT_EQ(kind, c.kind) << c.line;
    EXPECT_EQ(text, c.text) << c.line;
  }
}

}  // namespace command_text_test
}  // namespace kestrov_ide::workspace::steps
