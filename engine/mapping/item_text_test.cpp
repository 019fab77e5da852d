#include "engine/mapping/item_text.h"

#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;

TEST(TruncateChars, CountsCharactersNotBytes) {
  const std::string six_hundred(600, 'a');
  EXPECT_EQ(truncate_chars(six_hundred, 600), six_hundred);
  EXPECT_EQ(truncate_chars(six_hundred + "b", 600), std::string(599, 'a') + "\u2026");
  // Two-byte letters: five of them fit in five characters, six are cut to four and "…".
  EXPECT_EQ(truncate_chars("\u00E9\u00E9\u00E9\u00E9\u00E9", 5), "\u00E9\u00E9\u00E9\u00E9\u00E9");
  EXPECT_EQ(truncate_chars("\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", 5),
            "\u00E9\u00E9\u00E9\u00E9\u2026");
}

TEST(ValuePreview, Table) {
  struct Case {
    Json value;
    std::optional<std::string> preview;
  } cases[] = {
      {nullptr, std::nullopt},
      {" \n ", std::nullopt},
      {Json::array(), std::nullopt},
      {Json::object(), std::nullopt},
      {"  grep -n x  ", "grep -n x"},
      {false, "false"},
      {12.5, "12.5"},
      {Json::parse(R"({"path":"a b","n":[1,2]})"), R"({"path":"a b","n":[1,2]})"},
      {std::string(30, 'x'), std::string(9, 'x') + "\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.dump());
    EXPECT_EQ(value_preview(c.value, 10 + (c.value.is_object() ? 100 : 0)), c.preview);
  }
}

TEST(ItemText, RejectionsAndFileStems) {
  EXPECT_TRUE(is_user_rejection("Error: USER REJECTED MCP TOOL CALL"));
  EXPECT_FALSE(is_user_rejection("user rejected the call"));
  EXPECT_EQ(sanitize_file_stem("call/1 x"), "call_1_x");
  EXPECT_EQ(sanitize_file_stem("a-B_9.\u00E9"), "a-B_9__");
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
