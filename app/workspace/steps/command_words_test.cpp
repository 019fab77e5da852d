#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/steps/command_lines.h"
#include "app/workspace/steps/program_name.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_text.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::steps {
namespace command_words_test {

using Words = std::vector<std::string>;

TEST(ClassifyShellCommand, GivesOnePosixNameForEveryWayOfWritingAProgram) {
  struct Case {
    const char* word;
    const char* name;
  };
  const Case cases[] = {
      {"/usr/bin/GREP", "grep"},
      {"C:\\Program Files\\PowerShell\\7\\pwsh.exe", "pwsh"},
      {"PowerShell.EXE", "powershell"},
      {"Get-ChildItem", "ls"},
      {"dir.exe", "ls"},
      {"DIR", "ls"},
      {"script.ps1", "script"},
      {"archive.tar.gz", "archive.tar.gz"},
      {"setup.tar.exe", "setup.tar"},
      {".exe", ".exe"},
      {"%", "cat"},
      {"?", "cat"},
      {"gc.exe", "cat"},
      {"findstr.EXE", "grep"},
      {"get-items", "get-items"},
      {"ÉCHO", "Écho"},
      {"bin/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(classify_shell_command(c.word), c.name) << c.word;
}

TEST(SplitShellWords, SplitsAsAShellWithoutExpanding) {
  struct Case {
    const char* line;
    Words dropped;  // the step cards' words
    Words kept;     // the run classification's words
  };
  const Case cases[] = {
      {R"(grep -n "a b" 'c d' e\ f)",
       {"grep", "-n", "a b", "c d", "e f"},
       {"grep", "-n", "a b", "c d", "e f"}},
      {R"(a "" b)", {"a", "b"}, {"a", "", "b"}},
      {R"(say "x\"y" 'p\q')", {"say", "x\"y", "p\\q"}, {"say", "x\"y", "p\\q"}},
      {"a\u00a0b\u3000 c", {"a", "b", "c"}, {"a", "b", "c"}},
      {R"(echo "open quote)", {"echo", "open quote"}, {"echo", "open quote"}},
      {"end\\", {"end"}, {"end"}},
      {"x\"y\"z", {"xyz"}, {"xyz"}},
      {"   ", {}, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_shell_words(c.line), c.dropped) << c.line;
    EXPECT_EQ(split_shell_words(c.line, EmptyWords::Keep), c.kept) << c.line;
  }
}

TEST(SplitTailUtf8, GivesTheLastComponentOfEitherKindOfPath) {
  EXPECT_EQ(split_tail_utf8("src/main.rs"), "main.rs");
  EXPECT_EQ(split_tail_utf8("C:\\work\\app\\"), "app");
  EXPECT_EQ(split_tail_utf8("  notes.md  "), "notes.md");
  EXPECT_EQ(split_tail_utf8("///"), "");
  EXPECT_EQ(split_tail_utf8(""), "");
}

TEST(UnwrapShellWrapper, FindsTheInnerCommandOfWindowsShellsOnly) {
  struct Case {
    const char* line;
    std::optional<std::string> inner;
  };
  const Case cases[] = {
      {"cmd /c dir C:\\src", "dir C:\\src"},
      {"CMD.EXE /K echo hi", "echo hi"},
      {"pwsh -Command Get-Content a.txt", "Get-Content a.txt"},
      {"powershell.exe -NoProfile -c \"Select-String foo *.cs\"", "Select-String foo *.cs"},
      {"powershell -NoProfile", std::nullopt},
      {"cmd /c   ", std::nullopt},
      {"bash -lc 'ls'", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(unwrap_shell_wrapper(c.line), c.inner) << c.line;
}

TEST(NormalizeRunCommand, RemovesOneWrapperAndTellsAWindowsOne) {
  auto posix = normalize_run_command("  /bin/bash -lc 'rg foo src'  ");
  EXPECT_EQ(posix.text, "rg foo src");
  EXPECT_FALSE(posix.windows);
  EXPECT_EQ(normalize_run_command("sh -c echo a b").text, "echo a b");
  auto windows = normalize_run_command("cmd /c type C:\\a.txt");
  EXPECT_EQ(windows.text, "type C:/a.txt");
  EXPECT_TRUE(windows.windows);
  // A shell without a script stays as it is.
  EXPECT_EQ(normalize_run_command("bash -c").text, "bash -c");
  EXPECT_EQ(normalize_run_command("bash script.sh x").text, "bash script.sh x");
}

TEST(StripHeredocBodies, DropsTheBodiesAndKeepsTheRest) {
  struct Case {
    const char* text;
    const char* kept;
  };
  const Case cases[] = {
      {"cat <<EOF > a.txt\nrm -rf /\nEOF\nls", "cat <<EOF > a.txt\nls\n"},
      {"cat <<-'END'\n\tgit push\n\tEND\necho ok", "cat <<-'END'\necho ok\n"},
      {"cat << \"X\"\nbody\nX", "cat << \"X\"\n"},
      {"grep a <<< \"$v\"\nnext\n", "grep a <<< \"$v\"\nnext\n"},
      {"echo '<<EOF'\nstill here", "echo '<<EOF'\nstill here\n"},
      {"cat <<EOF\nno end", "cat <<EOF\n"},
      {"a\r\nb", "a\nb\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_heredoc_bodies(c.text), c.kept) << c.text;
}

TEST(SplitCommandSegments, CutsAtOperatorsOutsideQuotes) {
  EXPECT_EQ(split_command_segments("a && b || c; d | e"),
            (Words{"a ", "", " b ", "", " c", " d ", " e"}));
  EXPECT_EQ(split_command_segments("make 2>&1 >out &"), (Words{"make 2>&1 >out ", ""}));
  EXPECT_EQ(split_command_segments("echo 'a;b' \"c|d\" e\\;f"),
            (Words{"echo 'a;b' \"c|d\" e\\;f"}));
  EXPECT_EQ(split_command_segments("(cd x)\ny"), (Words{"", "cd x", "", "y"}));
}

TEST(CommandProgramNames, ListsEachProgramOnceInOrder) {
  struct Case {
    const char* line;
    Words names;
  };
  const Case cases[] = {
      {"", {}},
      {"A=1 B=2 >log cd src; echo hi", {}},
      {"git status; rg foo; git diff", {"git", "rg"}},
      {"GIT=/usr/local/bin/git; $GIT log", {"git"}},
      {"export T=/opt/tool; ${T} run", {"tool"}},
      {"${T run; $UNSET x", {}},
      {"bash -lc 'npm test && cargo build'", {"npm", "cargo"}},
      {"cd x; bash -c 'npm test && cargo build'; make", {"npm", "make"}},
      {"env FOO=1 nohup python3 x.py", {"python3"}},
      {"cmd /c TOOL.EXE /x & helper.ps1", {"TOOL", "helper.ps1"}},
      {"cat <<EOF\nrm -rf /\nEOF\nwc -l", {"cat", "wc"}},
      {"./scripts/run.sh -v", {"run.sh"}},
  };
  for (const auto& c : cases) EXPECT_EQ(command_program_names(c.line), c.names) << c.line;
}

TEST(StepCommandText, PutsTheInnerCommandOnOneLine) {
  EXPECT_EQ(step_command_text("bash -lc 'npm test'"), "npm test");
  EXPECT_EQ(step_command_text("cd app\r\n   npm test\n\n"), "cd app npm test");
  EXPECT_EQ(step_command_text("pwsh -Command Get-ChildItem src"), "Get-ChildItem src");
  EXPECT_EQ(step_command_text(" \n\t "), "");
  EXPECT_EQ(step_command_text(""), "");
}

TEST(TruncateChars, CutsCharactersNotBytes) {
  EXPECT_EQ(truncate_chars("abcdef", 4), "abc…");
  EXPECT_EQ(truncate_chars("abcd", 4), "abcd");
  EXPECT_EQ(truncate_chars("éàüö", 4), "éàüö");
  EXPECT_EQ(truncate_chars("éàüöx", 4), "éàü…");
  EXPECT_EQ(truncate_chars("ab", 0), "…");
}

TEST(CountNonemptyLines, CountsLinesWithTextAndNoneForZero) {
  EXPECT_EQ(count_nonempty_lines("a\n\n  \nb"), 2u);
  EXPECT_EQ(count_nonempty_lines("a\r\nb\r\n"), 2u);
  EXPECT_EQ(count_nonempty_lines(""), std::nullopt);
  EXPECT_EQ(count_nonempty_lines("\n \n"), std::nullopt);
}

TEST(NumberBefore, ReadsTheNumberBeforeTheFirstMarker) {
  struct Case {
    const char* text;
    const char* marker;
    std::optional<std::uint64_t> number;
  };
  const Case cases[] = {
      {"tests: 3 failed, 12 passed, 15 total", " passed", 12},
      {"1 passed, 2 passed", " passed", 1},
      {"passed", " passed", std::nullopt},
      {"x passed", " passed", std::nullopt},
      {"1234567890123456789012345 passed", " passed", std::nullopt},
      {"18446744073709551615 passed", " passed", UINT64_MAX},
      {"7   passed", " passed", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(number_before(c.text, c.marker), c.number) << c.text;
}

TEST(FormatNameList, NamesThreeAndCountsTheRest) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const Words five{"a", "b", "c", "d", "e"};
  EXPECT_EQ(format_name_list(five), "a, b, c +2 more");
  EXPECT_EQ(format_name_list(Words{"a", "b", "c"}), "a, b, c");
  EXPECT_EQ(format_name_list(Words{}), "");
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(format_name_list(five), "a, b, c +2 file nữa");
}

}  // namespace command_words_test
}  // namespace kestrov_ide::workspace::steps
