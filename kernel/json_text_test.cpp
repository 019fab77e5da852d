#include "kernel/json_text.h"

#include <gtest/gtest.h>

namespace kestrov_kernel {
namespace {

TEST(JsonDocument, ReadsOneValueWithSurroundingWhitespaceOnly) {
  struct Case {
    std::string_view text;
    bool ok;
  } cases[] = {
      {" \t\r\n{\"a\": 1}\n ", true},
      {"{} {}", false},
      {"{} // note", false},
      {"{\"a\": 1 /* c */}", false},
      {"\xEF\xBB\xBF{}", false},
      {"{\"a\": }", false},
      {"", false},
      {"[1, 2]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_json_document(c.text).has_value(), c.ok) << c.text;
}

TEST(JsonDocument, NotesObjectsWithRepeatedKeysAndKeepsTheLastValue) {
  auto doc = parse_json_document(R"({"a": 1, "list": [{"x": 1}, {"y": 1, "y": 2}],
                                      "m/n": {"k": 1, "k": 3}, "a": 2})");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->value["a"], 2);
  EXPECT_EQ(doc->value["list"][1]["y"], 2);
  ASSERT_NE(doc->repeated_key_at(""), nullptr);
  EXPECT_EQ(*doc->repeated_key_at(""), "a");
  EXPECT_EQ(doc->repeated_key_at("/list/0"), nullptr);
  ASSERT_NE(doc->repeated_key_at("/list/1"), nullptr);
  EXPECT_EQ(*doc->repeated_key_at("/list/1"), "y");
  ASSERT_NE(doc->repeated_key_at("/m~1n"), nullptr);
  EXPECT_EQ(doc->repeated_keys.size(), 3u);
}

TEST(JsonDocument, NotesEveryRepeatedKeyOfAnObject) {
  auto doc = parse_json_document(R"({"x": 1, "x": 2, "b": 1, "b": 2, "c": 1, "x": 3})");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(*doc->repeated_key_at(""), "x");
  EXPECT_TRUE(doc->key_repeated_at("", "x"));
  EXPECT_TRUE(doc->key_repeated_at("", "b"));
  EXPECT_FALSE(doc->key_repeated_at("", "c"));
  EXPECT_EQ(doc->repeated_members.size(), 2u);
}

TEST(JsonDocument, PointersMatchNlohmannPointers) {
  auto doc = parse_json_document(R"({"a~b": [[0, {"q": 1, "q": 2}]]})");
  ASSERT_TRUE(doc.has_value());
  ASSERT_EQ(doc->repeated_keys.size(), 1u);
  const std::string& pointer = doc->repeated_keys.begin()->first;
  EXPECT_EQ(doc->value.at(Json::json_pointer(pointer))["q"], 2);
}

}  // namespace
}  // namespace kestrov_kernel
