#include "widgets/text/text_units.h"

#include <gtest/gtest.h>

#include "widgets/text/text_buffer.h"

namespace widgets {
namespace {

TEST(TextUnitsTest, InvalidBytesBecomeReplacementCharacters) {
  struct Case {
    std::string_view bytes;
    std::string_view valid;
  };
  for (auto [bytes, valid] : {
           Case{"plain", "plain"}, Case{"ti\xE1\xBA\xBFng", "ti\xE1\xBA\xBFng"},  // "tiếng" stays
           Case{"a\xFF"
                "b",
                "a\uFFFD"
                "b"},
           Case{"cut \xE1\xBA", "cut \uFFFD\uFFFD"},  // a sequence cut short
           Case{"\xC0\xAF", "\uFFFD\uFFFD"},          // an overlong '/'
       }) {
    EXPECT_EQ(sanitize_utf8(bytes), valid) << bytes;
  }
}

TEST(TextUnitsTest, CaretStepsOverWholeGraphemes) {
  // "e" + combining acute, a family emoji joined by ZWJs, a flag, CRLF.
  const std::string text =
      "e\u0301\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1FB\U0001F1F3\r\nx";
  std::vector<std::size_t> stops{0};
  for (std::size_t at = 0; at < text.size();) stops.push_back(at = next_grapheme(text, at));
  std::vector<std::size_t> expected{0, 3, 21, 29, 31, 32};
  EXPECT_EQ(stops, expected);
  std::vector<std::size_t> back{text.size()};
  for (std::size_t at = text.size(); at > 0;) back.push_back(at = previous_grapheme(text, at));
  EXPECT_EQ(back, (std::vector<std::size_t>{32, 31, 29, 21, 3, 0}));
}

TEST(TextUnitsTest, WordStepsAndWordUnderTheCaret) {
  const std::string text = "let x_1 = foo.bar(  đường );";
  struct Case {
    std::size_t from;
    std::size_t next;
    std::size_t previous;
  };
  for (auto [from, next, previous] : {
           Case{0, 3, 0}, Case{3, 7, 0},        // over the space, then "x_1"
           Case{10, 13, 8},                     // "foo"; back over "= "
           Case{13, 14, 10}, Case{17, 18, 14},  // one run of punctuation; back over "bar"
           Case{19, 29, 17},                    // "đường"
       }) {
    EXPECT_EQ(next_word_end(text, from), next) << from;
    EXPECT_EQ(previous_word_start(text, from), previous) << from;
  }
  EXPECT_EQ(word_at(text, 5), (std::pair<std::size_t, std::size_t>{4, 7}));
  EXPECT_EQ(word_at(text, 7), (std::pair<std::size_t, std::size_t>{4, 7})) << "at its end";
  EXPECT_EQ(word_at(text, 22), (std::pair<std::size_t, std::size_t>{20, 29})) << "đường";
  EXPECT_EQ(line_at("one\r\ntwo\n", 6), (std::pair<std::size_t, std::size_t>{5, 8}));
  EXPECT_EQ(line_at("one\r\ntwo\n", 2), (std::pair<std::size_t, std::size_t>{0, 3}));
}

TEST(TextBufferTest, EditsAnywhereMatchAPlainString) {
  TextBuffer buffer("hello world");
  std::string plain = "hello world";
  struct Edit {
    std::size_t start, end;
    std::string_view text;
  };
  for (auto [start, end, text] : {Edit{5, 5, ","}, Edit{0, 0, ">> "}, Edit{3, 8, ""},
                                  Edit{6, 6, "new "}, Edit{100, 200, "!"}, Edit{0, 4, "x"}}) {
    buffer.replace(start, end, text);
    std::size_t e = std::min(end, plain.size());
    plain.replace(std::min(start, e), e - std::min(start, e), text);
    ASSERT_EQ(buffer.text(), plain);
    ASSERT_EQ(buffer.size(), plain.size());
  }
  EXPECT_EQ(buffer.slice(2, 7), plain.substr(2, 5));
}

TEST(TextBufferTest, TypingExtendsOnePieceInsteadOfAddingOne) {
  TextBuffer buffer(std::string(1'000'000, 'a'));
  for (int i = 0; i < 500; ++i) buffer.replace(500'000 + i, 500'000 + i, "b");
  EXPECT_EQ(buffer.piece_count(), 3u) << "before, typed, after";
  EXPECT_EQ(buffer.slice(499'999, 500'502), "a" + std::string(500, 'b') + "aa");
}

}  // namespace
}  // namespace widgets
