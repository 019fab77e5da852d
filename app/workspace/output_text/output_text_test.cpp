#include "app/workspace/output_text/output_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::output_text {
namespace {

struct OutputCase {
  std::string_view name;
  std::string input;
  std::string cleaned;
};

TEST(CleanOutputText, PlaysTerminalControlsAndDropsSequences) {
  const std::vector<OutputCase> cases = {
      {"progress overwritten", "50%\r100%", "100%"},
      {"carriage return overwrites, not clears", "abcdef\rxy", "xycdef"},
      {"carriage return before line feed", "abc\r\ndef\r\n", "abc\ndef\n"},
      {"backspace moves back", "ab\bc", "ac"},
      {"backspace erases nothing", "ab\b", "ab"},
      {"backspace stops at the start", "a\b\b\bx", "x"},
      {"colours", "\x1b[1;31mred\x1b[0m and \x1b[38;5;208mamber\x1b[m", "red and amber"},
      {"erase line erases nothing", "abc\r\x1b[Kx", "xbc"},
      {"8-bit control sequence",
       "\xc2\x9b"
       "31mx",
       "x"},
      {"control sequence ended by other input", "\x1b[12\x01x\x1b[3é", "xé"},
      {"title ended by bell", "\x1b]0;title\x07text", "text"},
      {"title ended by escape backslash", "\x1b]2;title\x1b\\text", "text"},
      {"title ended by 8-bit terminator",
       "a\x1b]t\xc2\x9c"
       "b",
       "ab"},
      {"escape in a string ends it", "a\x1bPdata\x1bxb", "axb"},
      {"unterminated title keeps its line feed", "\x1b]0;title\nnext", "\nnext"},
      {"escape before a line feed joins lines", "one\x1b\ntwo", "onetwo"},
      {"character-set choice takes three", "\x1b(Bx\x1b#8y", "xy"},
      {"other escapes take two", "\x1bZx\x1b=y", "xy"},
      {"escape at the end", "end\x1b", "end"},
      {"escape and opener at the end", "end\x1b(", "end"},
      {"controls dropped",
       std::string("a\0b\x7f"
                   "c\xc2\x85"
                   "d\x07",
                   10),
       "abcd"},
      {"tab kept inside, trimmed at the end", "tab\there\t", "tab\there"},
      {"unicode spaces trimmed", "x \u00A0\u3000\u2009\nnext\u205F", "x\nnext"},
      {"invalid UTF-8 replaced", "ok\xff\xfe!\xc3", "ok\uFFFD\uFFFD!\uFFFD"},
      {"final line feed kept", "x\n", "x\n"},
      {"empty lines kept", "\n\n", "\n\n"},
  };
  for (const OutputCase& c : cases) EXPECT_EQ(clean_output_text(c.input), c.cleaned) << c.name;
}

TEST(CleanOutputText, CutsOverlongLinesByCharacters) {
  const std::string ellipsis = "\u2026";
  EXPECT_EQ(clean_output_text(std::string(2500, 'a')), std::string(2000, 'a') + ellipsis);
  EXPECT_EQ(clean_output_text(std::string(2000, 'a') + std::string(50, ' ') + "\nb"),
            std::string(2000, 'a') + "\nb");
  // The limit counts characters: 2000 of them stay whole, however many bytes.
  const std::string accented = std::string(1999, 'a') + "é";
  EXPECT_EQ(clean_output_text(accented), accented);
  EXPECT_EQ(clean_output_text(accented + "é"), accented + ellipsis);
}

// A text, how many lines to keep, and what is shown.
struct LinesCase {
  std::string_view input;
  std::size_t lines;
  std::string_view shown;
};

TEST(HeadOutputLines, CutsTheRawTextAndMarksWhatIsLeftOut) {
  const LinesCase cases[] = {
      {"a\nb\nc", 2, "a\nb\n\u2026"},
      {"a\nb\n   ", 2, "a\nb\n"},
      {"a\nb\n \n\t\n", 2, "a\nb\n\n\n"},
      {"a\nb", 0, "a\n\u2026"},
      {"a  \n\x1b[31mb", 1, "a\n\u2026"},
      {"\x1b[32mok\x1b[0m\r\n\nmore", 2, "ok\n\u2026"},
      {"one", 5, "one"},
      {"", 3, ""},
  };
  for (const LinesCase& c : cases)
    EXPECT_EQ(head_output_lines(c.input, c.lines), c.shown) << c.input << " / " << c.lines;
}

TEST(TailOutputLines, KeepsTheLastCleanedLines) {
  const LinesCase cases[] = {
      {"x\n\n\n", 12, "x"},
      {"a\nb", 0, ""},
      {"1\n2\n3\n4", 2, "3\n4"},
      {"a\n\nb\n", 2, "\nb"},
      {"  lead\nb", 5, "  lead\nb"},
      {"step 1\n50%\r100%\n", 1, "100%"},
      {"x\u3000\n\u00A0", 3, "x"},
      {"a\n\x1b[0m\n\x1b[0m\n", 1, "a"},
      {"", 4, ""},
  };
  for (const LinesCase& c : cases)
    EXPECT_EQ(tail_output_lines(c.input, c.lines), c.shown) << c.input << " / " << c.lines;
}

TEST(TailOutputLines, CleansOnlyTheLastRawLines) {
  // Twelve lines that end in an escape join the thirteenth: cleaned whole, the output would
  // still show the early lines; cut first, the last 17 raw lines hold only five pieces.
  std::string output;
  for (int i = 0; i < 10'000; ++i) output += "early " + std::to_string(i) + "\n";
  std::string expected;
  for (int i = 0; i < 12; ++i) {
    output += "j" + std::to_string(i) + "\x1b\n";
    expected += "j" + std::to_string(i);
  }
  expected += "j12";
  output += "j12\n";
  for (int i = 13; i < 17; ++i) {
    output += "\x1b[33mline " + std::to_string(i) + "\x1b[0m\n";
    expected += "\nline " + std::to_string(i);
  }
  EXPECT_EQ(tail_output_lines(output, 12), expected);
}

// Runs `command` with sh in `folder` and returns what it printed.
std::string textops_run_in(const std::filesystem::path& folder, const std::string& command) {
  const std::string line = "cd '" + folder.string() +
                           "' && env -u LS_COLORS -u GREP_COLORS -u GREP_COLOR LC_ALL=C "
                           "HOME='" +
                           folder.string() + "' GIT_CONFIG_NOSYSTEM=1 sh -c '" + command + "'";
  std::string output;
  if (FILE* pipe = ::popen(line.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

std::vector<std::string> textops_lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos;
       start = feed + 1)
    lines.emplace_back(text.substr(start, feed - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

class RealOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path repo = dir_.path() / "repo";
    std::filesystem::create_directory(repo);
    textops_run_in(repo,
                   "git init -q . && for i in 1 2 3 4 5; do echo \"line $i\" > f$i.txt; done && "
                   "chmod +x f2.txt && mkdir sub && echo x > sub/x && git add . && "
                   "git -c user.name=t -c user.email=t@t commit -qm first && "
                   "echo changed >> f1.txt && echo gone > f3.txt");
    repo_ = repo;
  }

  kestrov_kernel::TempDir dir_;
  std::filesystem::path repo_;
};

TEST_F(RealOutputTest, ColouredOutputCleansToThePlainOutput) {
  struct Fixture {
    std::string coloured;
    std::string plain;
  };
  const Fixture fixtures[] = {
      {"git -c color.ui=always status", "git -c color.ui=never status"},
      {"git -c color.ui=always diff", "git -c color.ui=never diff"},
      {"git -c color.ui=always log --graph --oneline --decorate",
       "git -c color.ui=never log --graph --oneline --decorate"},
      {"ls --color=always -F", "ls --color=never -F"},
      {"grep --color=always -n line f1.txt f2.txt f3.txt",
       "grep --color=never -n line f1.txt f2.txt f3.txt"},
  };
  for (const Fixture& f : fixtures) {
    const std::string coloured = textops_run_in(repo_, f.coloured);
    const std::string plain = textops_run_in(repo_, f.plain);
    ASSERT_FALSE(plain.empty()) << f.plain;
    ASSERT_NE(coloured.find('\x1b'), std::string::npos) << f.coloured << " printed no colour";
    EXPECT_EQ(clean_output_text(coloured), plain) << f.coloured;
    EXPECT_EQ(tail_output_lines(coloured, 2), tail_output_lines(plain, 2)) << f.coloured;
  }
}

TEST_F(RealOutputTest, ProgressLinesShowTheirLastState) {
  // A clone through the pack protocol reports progress redrawn with carriage returns.
  const std::string output = textops_run_in(
      dir_.path(), "git clone --progress --no-local file://" + repo_.string() + " copy 2>&1");
  ASSERT_NE(output.find('\r'), std::string::npos) << output;
  const std::string cleaned = clean_output_text(output);
  EXPECT_EQ(cleaned.find('\r'), std::string::npos);
  const std::vector<std::string> lines = textops_lines(cleaned);
  int progress_lines = 0;
  for (const std::string& line : lines) {
    if (!line.empty()) {
      EXPECT_NE(line.back(), ' ') << line;
    }
    if (line.find("objects:") == std::string::npos || line.starts_with("remote: Enumerating"))
      continue;
    ++progress_lines;
    EXPECT_NE(line.find("100% ("), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(", done.")) << line;
  }
  EXPECT_GE(progress_lines, 2) << cleaned;
  // Shown through the tail, the transfer is finished. The remote's summary line may come
  // before or after it: the two streams race.
  const std::string tail = tail_output_lines(output, 2);
  EXPECT_TRUE(std::ranges::any_of(textops_lines(tail), [](const std::string& line) {
    return line.find("100% (") != std::string::npos && line.ends_with(", done.");
  })) << tail;
}

}  // namespace
}  // namespace kestrov_ide::workspace::output_text
