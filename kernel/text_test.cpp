#include "kernel/text.h"

#include <gtest/gtest.h>

#include <vector>

namespace kestrov_kernel {
namespace {

TEST(Text, TrimsUnicodeWhiteSpaceOnly) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"  m1  ", "m1"},
      {"\t\n x \r", "x"},
      {"\xC2\xA0nbsp\xE3\x80\x80", "nbsp"},  // U+00A0 and U+3000
      {"\xE2\x80\x8Bzw", "\xE2\x80\x8Bzw"},  // U+200B is not white space
      {"   ", ""},
      {"", ""},
      {"a\xFF ", "a\xFF"},  // invalid bytes stay
      {" ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t ", "ti\xE1\xBA\xBFng Vi\xE1\xBB\x87t"},
  };
  for (const Case& c : cases) EXPECT_EQ(trim_unicode(c.in), c.out) << c.in;
}

TEST(Text, CountsAndCutsWholeCharacters) {
  std::string_view viet = "Vi\xE1\xBB\x87t";  // "Việt": 4 characters, 6 bytes
  EXPECT_EQ(count_chars(viet), 4u);
  EXPECT_EQ(first_chars(viet, 3), "Vi\xE1\xBB\x87");
  EXPECT_EQ(first_chars(viet, 10), viet);
  EXPECT_EQ(ascii_lower("EN_gb \xC3\x89"), "en_gb \xC3\x89");
}

TEST(Text, EncodesWhatItDecodes) {
  for (char32_t c : {U'a', U'\u00E9', U'\u1EC7', U'\u20AC', U'\U0001F642', U'\U0010FFFF'}) {
    std::string text;
    append_utf8(text, c);
    std::size_t pos = 0;
    EXPECT_EQ(decode_utf8(text, pos), c);
    EXPECT_EQ(pos, text.size());
  }
  std::string bad;
  append_utf8(bad, 0xD800);
  append_utf8(bad, 0x110000);
  EXPECT_EQ(bad, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Text, SplitsLinesAtLineFeedsWithOrWithoutCarriageReturn) {
  using Lines = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    Lines lines;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\n\nlast", {"a", "", "last"}},
      {"\r\n", {""}},
      {"a\rb", {"a\rb"}},  // a lone carriage return is no line end
      {"", {}},
  };
  for (const Case& c : cases) {
    Lines lines;
    for_each_line(c.text, [&](std::string_view line) { lines.push_back(line); });
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace kestrov_kernel
