// The connection's small values: request ids, error texts, their engine errors and the log
// excerpt.
#include "engine/rpc/log_excerpt.h"
#include "engine/rpc/request_id.h"
#include "engine/rpc/rpc_error.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide_engine::rpc {
namespace {

using kestrov_kernel::Json;

TEST(RequestIdTest, ReadsANumberOrATextAndNothingElse) {
  struct Case {
    std::string json;
    std::optional<RequestId> id;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"9", RequestId::number(9), "9"},
      {"-3", RequestId::number(-3), "-3"},
      {"9223372036854775807", RequestId::number(INT64_MAX), "9223372036854775807"},
      {R"("abc")", RequestId::text("abc"), "abc"},
      {R"("9")", RequestId::text("9"), "9"},
      {"9223372036854775808", std::nullopt, ""},
      {"1.5", std::nullopt, ""},
      {"1.0", std::nullopt, ""},
      {"true", std::nullopt, ""},
      {"null", std::nullopt, ""},
      {"[1]", std::nullopt, ""},
      {R"({"id":1})", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto read = RequestId::from_json(Json::parse(c.json));
    if (!c.id) {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error().message, "data did not match any variant of untagged enum RequestId");
      continue;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, *c.id);
    EXPECT_EQ(read->to_string(), c.text);
    // Written back, it keeps the JSON type the peer used.
    EXPECT_EQ(read->to_json().dump(), c.json);
  }
  EXPECT_NE(RequestId::number(9), RequestId::text("9"));
}

TEST(LogExcerptTest, CutsLongTextsAtACharacterBoundary) {
  const std::string fits(2000, 'a');
  EXPECT_EQ(log_excerpt(fits), fits);
  EXPECT_EQ(log_excerpt(fits + "b"), fits + "… (2001 bytes)");
  // "é" is two bytes: one whose second byte would be byte 2000 is left out whole.
  const std::string split = std::string(1999, 'a') + "\xC3\xA9" + "tail";
  EXPECT_EQ(log_excerpt(split), std::string(1999, 'a') + "… (2005 bytes)");
  const std::string fitting = std::string(1998, 'a') + "\xC3\xA9" + "tail";
  EXPECT_EQ(log_excerpt(fitting), std::string(1998, 'a') + "\xC3\xA9… (2004 bytes)");
  const std::string emoji = std::string(1998, 'a') + "\xF0\x9F\x98\x80";
  EXPECT_EQ(log_excerpt(emoji), std::string(1998, 'a') + "… (2002 bytes)");
  EXPECT_EQ(log_excerpt(""), "");
}

}  // namespace
}  // namespace kestrov_ide_engine::rpc
