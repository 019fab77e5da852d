#include "kernel/text_fold.h"

#include <gtest/gtest.h>

#include <string_view>

#include "kernel/text.h"

namespace kestrov_kernel {
namespace {

TEST(TextFold, FoldsVietnameseToLowerCaseBaseLetters) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"TIẾNG VIỆT", "tieng viet"},
      {"ĐƯỜNG PHỐ", "duong pho"},  // capital D with stroke
      {"ỬNG HỒNG", "ung hong"},    // capital U with horn and hook above
      {"Mở tệp gần đây", "mo tep gan day"},
      {"ÀÁẢÃẠĂẮẰẲẴẶÂẤẦẨẪẬ", "aaaaaaaaaaaaaaaaa"},
      {"ỲÝỶỸỴ ìíỉĩị", "yyyyy iiiii"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_vietnamese_diacritics(c.in), c.out) << c.in;
}

TEST(TextFold, OtherLettersAreOnlyLowerCased) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"ΑΒΓ Ω", "αβγ ω"},          // Greek
      {"ПРИВЕТ", "привет"},        // Cyrillic
      {"Straße", "straße"},        // no full case folding: ß stays one letter
      {"İ", "i"},                  // the first letter of its lower-case form
      {"Ñ Ç Ö", "ñ ç ö"},          // not Vietnamese letters: marks stay
      {"e\xCC\x81", "e\xCC\x81"},  // a combining acute accent stays a character of its own
      {"🙂 x", "🙂 x"},
  };
  for (const Case& c : cases) EXPECT_EQ(fold_vietnamese_diacritics(c.in), c.out) << c.in;
}

TEST(TextFold, KeepsTheNumberOfCharacters) {
  for (std::string_view text : {"Đường ΑΒΓ 🙂 e\xCC\x81", "ascii ONLY",
                                "a\xFF"
                                "b"}) {
    EXPECT_EQ(count_chars(fold_vietnamese_diacritics(text)), count_chars(text)) << text;
  }
}

}  // namespace
}  // namespace kestrov_kernel
