#include "runtime/unicode_lower.h"

#include <gtest/gtest.h>

namespace kestrov_runtime {
namespace {

TEST(UnicodeLower, LowersEveryScriptWithTheFullMappings) {
  struct Case {
    const char* text;
    const char* lower;
  };
  const Case cases[] = {
      {"Hello, World", "hello, world"},
      {"ÀÉÎÕÜ Ç", "àéîõü ç"},
      {"TIẾNG VIỆT ĐẸP", "tiếng việt đẹp"},
      {"ДОБРЫЙ", "добрый"},
      {"İstanbul", "i\u0307stanbul"},
      {"ΟΔΟΣ", "οδος"},            // the sigma ends the word
      {"ΟΔΟΣ.", "οδος."},          // a full stop does not count as a letter
      {"ΣΑ", "σα"},                // starts a word
      {"Σ", "σ"},                  // alone
      {"ΑΣ\u0301Α", "ασ\u0301α"},  // inside a word, behind a combining mark
      {"ⒶⅠ", "ⓐⅰ"},
      {"bad \xFF byte", "bad \xFF byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(unicode_lower(c.text), c.lower);
  }
}

}  // namespace
}  // namespace kestrov_runtime
