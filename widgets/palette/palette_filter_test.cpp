#include "widgets/palette/palette_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace widgets {
namespace {

TEST(FoldForSearch, IgnoresCaseVietnameseLettersAndCombiningMarks) {
  EXPECT_EQ(fold_for_search("Đường ĐI"), "duong di");
  EXPECT_EQ(fold_for_search("Mở THƯ mục"), "mo thu muc");
  // The same words with decomposed accents: o + U+031B + U+0300, u + U+031B.
  EXPECT_EQ(fold_for_search("Mo\u031B\u0300 thu\u031B"), "mo thu");
  EXPECT_EQ(fold_for_search("Ünïcode 🚀"), "ünïcode 🚀") << "other letters are only lower-cased";
  EXPECT_EQ(fold_for_search(""), "");
}

const std::vector<std::string> TEXTS = {
    "Mở thư mục\nfolder",                  // 0
    "Đổi mô hình",                         // 1
    "Model: GPT fast\ngpt\nopenai\nfast",  // 2
    "Cài đặt",                             // 3
    "Gửi 🚀 ngay",                          // 4
    "ab\ncd",                              // 5
};

TEST(PaletteFilter, EveryQueryWordMustAppearIgnoringCaseAndAccents) {
  const PaletteFilter filter(TEXTS);
  struct Case {
    std::string query;
    std::vector<std::size_t> matches;
  };
  const std::vector<Case> cases = {
      {"", {0, 1, 2, 3, 4, 5}},
      {"   \t ", {0, 1, 2, 3, 4, 5}},
      {"muc", {0}},
      {"MỤC", {0}},
      {"mu\u0323c", {0}},  // a query typed with a combining dot below
      {"thu mo", {0}},     // words in any order
      {"mo", {0, 1, 2}},
      {"mo hinh", {1}},
      {"folder", {0}},  // a search word
      {"fast", {2}},
      {"openai gpt", {2}},
      {"cai dat", {3}},
      {"🚀", {4}},
      {"bc", {}},  // no match across two search words
      {"mo mo mo", {0, 1, 2}},
      {"zzz", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(filter.matches(c.query), c.matches) << c.query;
}

TEST(PaletteFilter, StrangeQueriesFilterLikeAnyOther) {
  const PaletteFilter filter(TEXTS);
  EXPECT_EQ(filter.matches(std::string(10'000, 'a')), std::vector<std::size_t>{});
  std::string spaced;
  for (int i = 0; i < 5'000; ++i) spaced += "m ";
  EXPECT_EQ(filter.matches(spaced), (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_EQ(filter.matches("\u0301\u0301"), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5}))
      << "a query of marks alone is blank";
  EXPECT_EQ(filter.matches(std::string("\xff\xfe", 2)), std::vector<std::size_t>{})
      << "bytes that are not UTF-8";
  EXPECT_EQ(PaletteFilter().matches("x"), std::vector<std::size_t>{});
}

}  // namespace
}  // namespace widgets
