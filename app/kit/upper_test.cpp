#include "app/kit/upper.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kestrov_ide::kit {
namespace {

TEST(UpperCaseFull, MapsEveryLetterToItsFullCapitalForm) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"", ""},
      {"recent files", "RECENT FILES"},
      {"Tệp gần đây", "TỆP GẦN ĐÂY"},
      {"đường ưu tiên", "ĐƯỜNG ƯU TIÊN"},
      {"straße", "STRASSE"},  // one letter becomes two
      {"ﬁle", "FILE"},        // a ligature opens up
      {"ŉ", "ʼN"},
      {"ΐ", "\u0399\u0308\u0301"},  // three characters from one
      {"istanbul", "ISTANBUL"},     // no Turkish dotted capital I
      {"ab\xFF"
       "c",
       "AB\uFFFDC"},
      {"1 – 2 🙂", "1 – 2 🙂"},
  };
  for (const Case& c : cases) EXPECT_EQ(upper_case_full(c.in), c.out) << c.in;
}

TEST(UpperCaseFull, KeepsUpWithTextThatGrows) {
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "ß";
  std::string expected;
  for (int i = 0; i < 2000; ++i) expected += "SS";
  EXPECT_EQ(upper_case_full(many), expected);
}

}  // namespace
}  // namespace kestrov_ide::kit
