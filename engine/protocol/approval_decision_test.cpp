#include "engine/protocol/approval_decision.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/protocol/approval_response.h"

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
using Kind = core::PendingApprovalKind;
using D = ApprovalDecision;

std::vector<ApprovalDecision> all_offered(const char* text) {
  Json values = Json::parse(text);
  const auto& list = values.get_ref<const Json::array_t&>();
  std::vector<ApprovalDecision> decisions;
  std::size_t position = 0;
  while (auto decision = next_decision_option(list, position)) decisions.push_back(*decision);
  return decisions;
}

TEST(ApprovalDecision, OfferedEntriesInNoKnownFormAreSkipped) {
  auto decisions = all_offered(R"([
    "accept", "Accept", 7, null, ["cancel"], {"other": 1},
    {"acceptWithExecpolicyAmendment": {"execpolicy_amendment": []}},
    {"acceptWithExecpolicyAmendment": {"execpolicy_amendment": "ls"}},
    {"acceptWithExecpolicyAmendment": {"execpolicy_amendment": ["ls", 1, "-la"]}},
    {"applyNetworkPolicyAmendment": {"network_policy_amendment": {"action": "allow"}}},
    "cancel"
  ])");
  ASSERT_EQ(decisions.size(), 3u);
  EXPECT_EQ(decisions[0], D(D::Accept{}));
  const auto* amendment = decisions[1].get_if<D::AcceptWithExecpolicyAmendment>();
  ASSERT_NE(amendment, nullptr);
  EXPECT_EQ(amendment->prefix, (std::vector<std::string>{"ls", "-la"}));
  EXPECT_EQ(
      amendment->raw,
      Json::parse(
          R"({"acceptWithExecpolicyAmendment": {"execpolicy_amendment": ["ls", 1, "-la"]}})"));
  EXPECT_EQ(decisions[2], D(D::Cancel{}));
}

TEST(ApprovalDecision, NetworkAmendmentAllowsUnlessTheActionIsDeny) {
  auto decisions = all_offered(R"([
    {"applyNetworkPolicyAmendment": {"network_policy_amendment": {"host": "a"}}},
    {"applyNetworkPolicyAmendment": {"network_policy_amendment": {"host": "b", "action": "deny"}}},
    {"applyNetworkPolicyAmendment": {"network_policy_amendment": {"host": "c", "action": 3}}},
    {"acceptWithExecpolicyAmendment": {}, "applyNetworkPolicyAmendment": {"network_policy_amendment": {"host": "d"}}}
  ])");
  ASSERT_EQ(decisions.size(), 3u);
  std::vector<std::pair<std::string, bool>> seen;
  for (const auto& decision : decisions) {
    const auto* amendment = decision.get_if<D::ApplyNetworkPolicyAmendment>();
    ASSERT_NE(amendment, nullptr);
    seen.emplace_back(amendment->host, amendment->allow);
  }
  EXPECT_EQ(seen,
            (std::vector<std::pair<std::string, bool>>{{"a", true}, {"b", false}, {"c", true}}));
}

TEST(ApprovalDecision, DefaultWordsReadLikeOfferedOnes) {
  constexpr std::array<std::string_view, 2> words = {"decline", "acceptForSession"};
  auto values = decision_values(words);
  std::size_t position = 0;
  EXPECT_EQ(next_decision_option(values, position), D(D::Decline{}));
  EXPECT_EQ(next_decision_option(values, position), D(D::AcceptForSession{}));
  EXPECT_EQ(next_decision_option(values, position), std::nullopt);
}

TEST(ApprovalDecision, ResultsOfThePlainDecisionsForEveryKind) {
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

TEST(ApprovalDecision, ResultsOfAmendmentsAndAnswers) {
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

TEST(ApprovalDecision, DecisionsOfOptionsCopyTheirDecisionsInOrder) {
  EXPECT_TRUE(decisions_of_options({}).empty());
  std::vector<std::pair<ApprovalDecision, std::string>> options = {{D::Decline{}, "no"},
                                                                   {D::Accept{}, "yes"}};
  EXPECT_EQ(decisions_of_options(options),
            (std::vector<ApprovalDecision>{D::Decline{}, D::Accept{}}));
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
