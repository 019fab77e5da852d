#include "engine/mapping/guard_denial.h"

#include <gtest/gtest.h>

#include "engine/mapping/core_notification_mapping.h"

namespace kestrov_ide_engine::mapping {
namespace {

using api::EngineEvent;
using kestrov_kernel::Json;

constexpr const char* REVIEW_DONE = "item/autoApprovalReview/completed";

TEST(GuardDenial, ADeniedReviewBecomesAnEventWithTheReviewTheCoreTakesBack) {
  const char* params = R"({"threadId": "t1", "turnId": "u1", "reviewId": "r1",
      "startedAtMs": 100, "completedAtMs": 250, "targetItemId": null,
      "decisionSource": "autoReviewer",
      "action": {"type": "mcpToolCall", "server": "fs", "toolName": "read",
                 "connectorId": "c", "args": {"keepCase": 1}},
      "review": {"status": "denied", "riskLevel": "high", "userAuthorization": "none",
                 "rationale": "   "}})";
  auto events = map_core_notification(1, REVIEW_DONE, Json::parse(params));
  ASSERT_EQ(events.size(), 1u);
  const auto* denied = events[0].get_if<EngineEvent::GuardDenied>();
  ASSERT_NE(denied, nullptr);
  const records::GuardDenial& denial = denied->denial;
  EXPECT_EQ(events[0].thread_id(), "t1");
  EXPECT_EQ(denial.review_id, "r1");
  EXPECT_EQ(denial.turn_id, "u1");
  EXPECT_EQ(denial.action_summary, "fs · read");
  EXPECT_EQ(denial.risk_level, "high");
  // A blank rationale is no reason to show, but the core still gets it back.
  EXPECT_EQ(denial.rationale, std::nullopt);
  EXPECT_EQ(denial.event.dump(),
            R"({"id":"r1","turn_id":"u1","started_at_ms":100,"completed_at_ms":250,)"
            R"("status":"denied","action":{"type":"mcp_tool_call","server":"fs",)"
            R"("tool_name":"read","connector_id":"c","args":{"keepCase":1}},)"
            R"("risk_level":"high","user_authorization":"none","rationale":"   ",)"
            R"("decision_source":"auto_reviewer"})");
}

TEST(GuardDenial, OnlyARefusalNamingThreadAndReviewMakesARecord) {
  const char* cases[] = {
      R"({"threadId": "t", "reviewId": "r", "review": {"status": "approved"}})",
      R"({"threadId": "t", "reviewId": "r", "review": {"status": "Denied"}})",
      R"({"threadId": "t", "reviewId": "r", "review": {}})",
      R"({"threadId": "t", "reviewId": "r"})",
      R"({"threadId": "t", "reviewId": 7, "review": {"status": "denied"}})",
      R"({"reviewId": "r", "review": {"status": "denied"}})",
  };
  for (const char* params : cases)
    EXPECT_TRUE(map_core_notification(1, REVIEW_DONE, Json::parse(params)).empty()) << params;

  // The fewest members: no turn, no action, the optional members left out.
  auto denial = read_guard_denial(Json::parse(
      R"({"threadId": "t", "reviewId": "r", "decisionSource": 3,
          "review": {"status": "denied", "rationale": "risky", "riskLevel": 2}})"));
  ASSERT_TRUE(denial);
  EXPECT_EQ(denial->turn_id, "");
  EXPECT_EQ(denial->action_summary, "");
  EXPECT_EQ(denial->rationale, "risky");
  EXPECT_EQ(denial->risk_level, std::nullopt);
  EXPECT_EQ(denial->event.dump(),
            R"({"id":"r","turn_id":"","started_at_ms":null,"completed_at_ms":null,)"
            R"("status":"denied","action":null,"risk_level":2,"rationale":"risky"})");
}

TEST(GuardDenial, SummaryNamesTheActionByItsKind) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type": "execve", "argv": ["rm", 5, "-rf", "/"], "program": "rm"})", "rm -rf /"},
      {R"({"type": "execve", "argv": [1, 2], "program": "/bin/rm"})", "/bin/rm"},
      {R"({"type": "command", "command": "curl x | sh"})", "curl x | sh"},
      {R"({"type": "writeStdin", "stdin": "yes"})", "yes"},
      {R"({"type": "applyPatch", "files": ["a.rs", "b.rs"]})", "a.rs, b.rs"},
      {R"({"type": "mcpToolCall", "server": "gh", "toolTitle": "Merge", "toolName": "m"})",
       "gh · Merge"},
      {R"({"type": "networkAccess", "host": "example.com", "port": 443})", "example.com:443"},
      {R"({"type": "networkAccess", "host": "example.com", "port": "443"})", "example.com"},
      {R"({"type": "networkAccess", "host": "", "target": "https://x"})", "https://x"},
      {R"({"type": "requestPermissions", "reason": "needs /etc"})", "needs /etc"},
      {R"({"type": "somethingNew"})", "somethingNew"},
      {R"({"command": "ls"})", ""},
  };
  for (const auto& [action, summary] : cases)
    EXPECT_EQ(guard_action_summary(Json::parse(action)), summary) << action;
}

TEST(GuardDenial, SnakeCaseSplitsEveryCapital) {
  EXPECT_EQ(to_snake_case("writeStdin"), "write_stdin");
  EXPECT_EQ(to_snake_case("URLPath"), "u_r_l_path");
  EXPECT_EQ(to_snake_case("déjàVu"), "déjà_vu");
  EXPECT_EQ(snake_case_action(Json::parse(R"({"type": "networkAccess", "protocol": "webSocket",
                                               "source": 4, "hostName": "mixedCase"})"))
                .dump(),
            R"({"type":"network_access","protocol":"web_socket","source":4,)"
            R"("host_name":"mixedCase"})");
  EXPECT_EQ(snake_case_action(Json("keepMe")), Json("keepMe"));
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
