#include "kernel/json_lookup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace kestrov_kernel {
namespace {

TEST(JsonLookup, IntegersOnlyWithinTheirRange) {
  struct Case {
    const char* json;
    std::optional<std::int64_t> i64;
    std::optional<std::uint64_t> u64;
  } cases[] = {
      {"0", 0, 0u},
      {"-1", -1, std::nullopt},
      {"-9223372036854775808", INT64_MIN, std::nullopt},
      {"9223372036854775807", INT64_MAX, 9223372036854775807u},
      {"9223372036854775808", std::nullopt, 9223372036854775808u},
      {"18446744073709551615", std::nullopt, UINT64_MAX},
      {"1.0", std::nullopt, std::nullopt},
      {"\"5\"", std::nullopt, std::nullopt},
      {"true", std::nullopt, std::nullopt},
      {"null", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Json value = Json::parse(c.json);
    EXPECT_EQ(json_i64(&value), c.i64) << c.json;
    EXPECT_EQ(json_u64(&value), c.u64) << c.json;
  }
  EXPECT_EQ(json_i64(nullptr), std::nullopt);
  EXPECT_EQ(json_u64(nullptr), std::nullopt);
}

TEST(JsonLookup, MembersOfObjectsOnlyAndStringsOfTheRightType) {
  Json object = Json::parse(R"({"name": "a", "count": 2, "none": null})");
  ASSERT_NE(member_of(object, "count"), nullptr);
  EXPECT_EQ(*member_of(object, "count"), 2);
  EXPECT_NE(member_of(object, "none"), nullptr);  // present, whatever its value
  EXPECT_EQ(member_of(object, "missing"), nullptr);
  ASSERT_NE(string_member(object, "name"), nullptr);
  EXPECT_EQ(*string_member(object, "name"), "a");
  EXPECT_EQ(string_member(object, "count"), nullptr);
  EXPECT_EQ(string_member_copy(object, "name"), "a");
  EXPECT_EQ(string_member_copy(object, "none"), std::nullopt);

  Json texts = Json::parse(R"({"empty": "", "space": " ", "name": "a"})");
  EXPECT_EQ(non_empty_string_member(texts, "empty"), std::nullopt);
  EXPECT_EQ(non_empty_string_member(texts, "space"), " ");  // blank is not empty
  EXPECT_EQ(non_empty_string_member(texts, "name"), "a");
  EXPECT_EQ(non_empty_string_member(object, "count"), std::nullopt);

  for (const char* not_object : {R"(["name"])", R"("name")", "null", "1"}) {
    Json value = Json::parse(not_object);
    EXPECT_EQ(member_of(value, "name"), nullptr) << not_object;
    EXPECT_EQ(string_member(value, "name"), nullptr) << not_object;
  }
}

TEST(JsonLookup, StringItemsSkipWhatIsNoString) {
  Json list = Json::parse(R"(["a", 1, null, ["b"], "c", {"d": "e"}])");
  EXPECT_EQ(string_items(&list), (std::vector<std::string>{"a", "c"}));
  Json object = Json::parse(R"({"a": "b"})");
  EXPECT_TRUE(string_items(&object).empty());
  EXPECT_TRUE(string_items(nullptr).empty());
}

}  // namespace
}  // namespace kestrov_kernel
