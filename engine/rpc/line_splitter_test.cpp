#include "engine/rpc/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide_engine::rpc {
namespace {

using kestrov_kernel::first_invalid_utf8;

struct Split {
  std::vector<std::string> lines;
  std::string error;  // empty when every chunk was read
};

Split split(const std::vector<std::string>& chunks, std::size_t max_line_bytes = 16) {
  Split out;
  LineSplitter splitter(max_line_bytes);
  auto on_line = [&out](std::string_view line) {
    out.lines.emplace_back(line);
    return true;
  };
  for (const std::string& chunk : chunks) {
    LineSplitter::Result fed = splitter.feed(chunk, on_line);
    if (!fed) {
      out.error = fed.error().message;
      return out;
    }
  }
  if (LineSplitter::Result last = splitter.finish(on_line); !last) out.error = last.error().message;
  return out;
}

TEST(LineSplitterTest, CutsLinesAtLineFeedsAcrossChunks) {
  struct Case {
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {{"a\nb", "c\r\nd"}, {"a", "bc", "d"}},
      {{"one\r", "\ntwo\n"}, {"one", "two"}},
      {{"\n\r\n", "x\ry\n"}, {"", "", "x\ry"}},
      {{"only\r\r\n"}, {"only\r"}},
      {{"", "tail"}, {"tail"}},
      {{"ends\n"}, {"ends"}},
  };
  for (const Case& c : cases) {
    Split got = split(c.chunks);
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(got.lines, c.lines) << ::testing::PrintToString(c.chunks);
  }
}

TEST(LineSplitterTest, RefusesALineLongerThanTheBoundWhereverItStops) {
  const std::string limit(16, 'x');
  EXPECT_EQ(split({limit + "\n", limit}).lines, (std::vector<std::string>{limit, limit}));
  EXPECT_EQ(split({limit + "\r\n"}).lines, (std::vector<std::string>{limit}));
  const std::string too_long = "a line is longer than 16 bytes";
  for (const std::vector<std::string>& chunks : std::vector<std::vector<std::string>>{
           {limit + "y\n"},
           {"12345678", "123456789"},
           {"ok\n", "1234567890", "1234567\nlater\n"},
           {limit + "y"},
       }) {
    Split got = split(chunks);
    EXPECT_EQ(got.error, too_long) << ::testing::PrintToString(chunks);
    // Nothing after the long line is read.
    EXPECT_TRUE(got.lines.empty() || got.lines == std::vector<std::string>{"ok"});
  }
}

TEST(LineSplitterTest, RefusesALineThatIsNotUtf8) {
  Split got = split({"{}\n", "ab\xC3", "\x28\n", "after\n"});
  EXPECT_EQ(got.lines, std::vector<std::string>{"{}"});
  EXPECT_EQ(got.error, "invalid UTF-8 sequence at byte 2 of a line");
}

TEST(LineSplitterTest, StopsWhenTheReceiverSaysSo) {
  LineSplitter splitter(64);
  std::vector<std::string> seen;
  auto first_only = [&seen](std::string_view line) {
    seen.emplace_back(line);
    return false;
  };
  LineSplitter::Result fed = splitter.feed("a\nb\nc\n", first_only);
  ASSERT_TRUE(fed);
  EXPECT_FALSE(*fed);
  EXPECT_EQ(seen, std::vector<std::string>{"a"});
}

TEST(FirstInvalidUtf8Test, FindsTheFirstByteThatStartsNoValidCharacter) {
  struct Case {
    std::string text;
    std::optional<std::size_t> index;
  };
  const std::vector<Case> cases = {
      {"plain ascii text longer than eight", std::nullopt},
      {"\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", std::nullopt},
      {"12345678\x80", 8},      // a lone continuation byte after a fast ASCII run
      {"ab\xC0\x80", 2},        // overlong two-byte form
      {"\xE0\x80\x80", 0},      // overlong three-byte form
      {"x\xED\xA0\x80", 1},     // a surrogate
      {"\xF0\x8F\xBF\xBF", 0},  // overlong four-byte form
      {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
      {"\xF5\x80\x80\x80", 0},  // no such lead byte
      {"ok\xE2\x82", 2},        // cut short at the end
      {"\xE2\x28\xA1", 0},      // a second byte that is no continuation
      {"\xF0\x9F\x98\x28", 0},  // a fourth byte that is no continuation
      {std::string("nul\0ok", 6), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(first_invalid_utf8(c.text), c.index) << ::testing::PrintToString(c.text);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::rpc
