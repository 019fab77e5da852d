#include "engine/records/token_answer.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::records {
namespace {

TEST(TokenAnswerTest, ReadsATrimmedTokenAndAnAddressWithoutTrailingSlashes) {
  struct Case {
    const char* output;
    std::optional<CoreCredentials> expected;
  };
  const std::vector<Case> cases = {
      {"  {\"token\": \" t1 \", \"base_url\": \"https://api.x/v1/\", \"user\": 3}\n",
       CoreCredentials{"t1", "https://api.x/v1"}},
      {R"({"token": "t", "base_url": "http://h//"})", CoreCredentials{"t", "http://h"}},
      {R"({"token": "t", "base_url": "///"})", std::nullopt},
      {R"({"token": "t", "base_url": "HTTPS://h"})", std::nullopt},
      {R"({"token": "t", "base_url": "htt"})", std::nullopt},
      {R"({"token": "   ", "base_url": "https://h"})", std::nullopt},
      {R"({"token": 12, "base_url": "https://h"})", std::nullopt},
      {R"({"token": "t"})", std::nullopt},
      {R"([{"token": "t", "base_url": "https://h"}])", std::nullopt},
      {"Error: not signed in", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(parse_token_answer(c.output), c.expected);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::records
