#include "app/workspace/sign_in/gateway_requests.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

using kestrov_kernel::Json;

TEST(GatewayRequests, ParamsAreTheShapesTheCoreExpects) {
  EXPECT_EQ(gateway_login_params().dump(), R"({"deviceAuth":false})");
  EXPECT_EQ(gateway_read_params().dump(), "{}");
  EXPECT_TRUE(gateway_cancel_params().is_null());
}

TEST(GatewayOAuthStatus, ReadsAnswersOfEveryShape) {
  struct Case {
    const char* answer;
    GatewayOAuthStatus expected;
  };
  const std::vector<Case> cases = {
      // Required and succeeded; every member present.
      {R"({"providerName":"KESTROV","error":null,"required":true,"status":"succeeded"})",
       {"KESTROV", std::nullopt, true, true}},
      // Required and still pending, with an error text.
      {R"({"providerName":"KESTROV","error":"denied","required":true,"status":"failed"})",
       {"KESTROV", "denied", true, false}},
      // Not required: done whatever the status says.
      {R"({"required":false,"status":"failed"})", {"", std::nullopt, false, true}},
      // Only the exact word counts.
      {R"({"required":true,"status":"Succeeded"})", {"", std::nullopt, true, false}},
      {R"({"required":true})", {"", std::nullopt, true, false}},
      // Empty answer: nothing required.
      {"{}", {"", std::nullopt, false, true}},
      // Members of the wrong type count as absent.
      {R"({"providerName":7,"error":{},"required":"true","status":true})",
       {"", std::nullopt, false, true}},
      {R"({"required":1,"status":"pending"})", {"", std::nullopt, false, true}},
      // Not an object at all.
      {"null", {"", std::nullopt, false, true}},
      {R"(["required"])", {"", std::nullopt, false, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_gateway_oauth_status(Json::parse(c.answer)), c.expected) << c.answer;
  }
}

TEST(GatewayOAuthStatus, KeepsTextsWithInvalidUtf8AsTheyCame) {
  Json answer = Json::object();
  answer["providerName"] = std::string("bad\xff");
  answer["error"] = std::string("\xc3");
  answer["required"] = true;
  answer["status"] = std::string("succeeded\xff");
  GatewayOAuthStatus status = parse_gateway_oauth_status(answer);
  EXPECT_EQ(status.provider_name, "bad\xff");
  EXPECT_EQ(status.error, std::string("\xc3"));
  EXPECT_FALSE(status.done);
}

}  // namespace
}  // namespace kestrov_ide::workspace::sign_in
