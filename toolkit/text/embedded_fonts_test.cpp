#include "toolkit/text/embedded_fonts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace toolkit {
namespace {

// Compressed font files would have FreeType decode them at every start: the build embeds
// plain TrueType or OpenType files only.
TEST(EmbeddedFonts, AreUncompressedFontFiles) {
  ASSERT_EQ(embedded_fonts().size(), 8u);
  for (const EmbeddedFont& font : embedded_fonts()) {
    ASSERT_GE(font.data.size(), 12u) << font.file_name;
    const char* tag = reinterpret_cast<const char*>(font.data.data());
    EXPECT_TRUE(std::memcmp(tag, "\0\1\0\0", 4) == 0 || std::memcmp(tag, "OTTO", 4) == 0)
        << font.file_name << " starts with " << std::string(tag, 4);
  }
}

}  // namespace
}  // namespace toolkit
