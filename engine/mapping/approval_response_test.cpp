#include "engine/mapping/approval_response.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::mapping {
namespace {

using kestrov_kernel::Json;
using Kind = records::PendingApprovalKind;
using D = protocol::ApprovalDecision;

TEST(ApprovalResponse, ResultsOfThePlainDecisionsForEveryKind) {
  const Json asked =
      Json::parse(R"({"network": {"enabled": true}, "fileSystem": {"read": ["/a"]}})");
  const Kind kinds[] = {Kind{Kind::Approval{}}, Kind{Kind::Elicitation{}}, Kind{Kind::UserInput{}},
                        Kind{Kind::Permissions{asked}}};
  const D decisions[] = {D::Accept{}, D::AcceptForSession{}, D::Decline{}, D::Cancel{}};
  const char* expected[4][4] = {
      {R"({"decision":"accept"})", R"({"decision":"acceptForSession"})",
       R"({"decision":"decline"})", R"({"decision":"cancel"})"},
      {R"({"action":"accept","content":{},"_meta":null})",
       R"({"action":"accept","content":{},"_meta":{"persist":"session"}})",
       R"({"action":"decline","content":null,"_meta":null})",
       R"({"action":"cancel","content":null,"_meta":null})"},
      {R"({"answers":{}})", R"({"answers":{}})", R"({"answers":{}})", R"({"answers":{}})"},
      {R"({"permissions":{"network":{"enabled":true},"fileSystem":{"read":["/a"]}},"scope":"turn"})",
       R"({"permissions":{"network":{"enabled":true},"fileSystem":{"read":["/a"]}},"scope":"session"})",
       R"({"permissions":{},"scope":"turn"})", R"({"permissions":{},"scope":"turn"})"},
  };
  for (int k = 0; k < 4; ++k) {
    for (int d = 0; d < 4; ++d) {
      SCOPED_TRACE(testing::Message() << "kind " << k << ", decision " << d);
      EXPECT_EQ(approval_decision_response(kinds[k], decisions[d]).dump(), expected[k][d]);
    }
  }
}

TEST(ApprovalResponse, ResultsOfAmendmentsAndAnswers) {
  const Json exec_raw =
      Json::parse(R"({"acceptWithExecpolicyAmendment":{"execpolicy_amendment":["npm","test"]}})");
  const Json network_raw = Json::parse(
      R"({"applyNetworkPolicyAmendment":{"network_policy_amendment":{"host":"h","action":"allow"}}})");
  const D exec = D::AcceptWithExecpolicyAmendment{{"npm", "test"}, exec_raw};
  const D network = D::ApplyNetworkPolicyAmendment{"h", network_raw, true};
  const D answers = D::Answers{{{"a", {"x"}}, {"b", {}}, {"a", {"y", "z"}}}};
  struct Case {
    Kind kind;
    D decision;
    const char* result;
  };
  const Case cases[] = {
      {Kind::Approval{}, exec,
       R"({"decision":{"acceptWithExecpolicyAmendment":{"execpolicy_amendment":["npm","test"]}}})"},
      {Kind::Approval{}, network,
       R"({"decision":{"applyNetworkPolicyAmendment":{"network_policy_amendment":{"host":"h","action":"allow"}}}})"},
      {Kind::Approval{}, answers, R"({"decision":null})"},
      {Kind::Elicitation{}, exec,
       R"({"action":"accept","content":{},"_meta":{"persist":"session"}})"},
      {Kind::Elicitation{}, network, R"({"action":"cancel","content":null,"_meta":null})"},
      {Kind::Elicitation{}, answers, R"({"action":"accept","content":{},"_meta":null})"},
      {Kind::UserInput{}, answers, R"({"answers":{"a":{"answers":["y","z"]},"b":{"answers":[]}}})"},
      {Kind::UserInput{}, exec, R"({"answers":{}})"},
      {Kind::Permissions{nullptr}, D::AcceptForSession{},
       R"({"permissions":{},"scope":"session"})"},
      {Kind::Permissions{Json::array({1})}, D::Accept{}, R"({"permissions":{},"scope":"turn"})"},
      {Kind::Permissions{Json::object()}, network, R"({"permissions":{},"scope":"turn"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(approval_decision_response(c.kind, c.decision).dump(), c.result);
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::mapping
