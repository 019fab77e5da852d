#include "engine/binary/utf8_lossy.h"
#include "kernel/text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::binary {
namespace {

constexpr const char* FFFD = "\xEF\xBF\xBD";

TEST(Utf8Lossy, EachMaximalBadSequenceBecomesOneReplacement) {
  const std::string r = FFFD;
  const std::pair<std::string, std::string> cases[] = {
      {"plain ascii", "plain ascii"},
      {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xE2\x82", r},  // a cut three-byte sequence
      {"\xE2\x82"
       "x",
       r + "x"},
      {"\xF0\x9F\x98", r},                  // a cut four-byte sequence
      {"\xC0\xAF", r + r},                  // an overlong form
      {"\xED\xA0\x80", r + r + r},          // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // above U+10FFFF
      {"\x80\x80", r + r},                  // stray continuation bytes
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(utf8_lossy(bytes), text) << bytes;
    // The strict check and the lossy reading agree on what is well-formed.
    EXPECT_EQ(!kestrov_kernel::first_invalid_utf8(bytes), bytes == text) << bytes;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
