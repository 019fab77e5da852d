#include "engine/protocol/approval_decision.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;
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

TEST(ApprovalDecision, DecisionsOfOptionsCopyTheirDecisionsInOrder) {
  EXPECT_TRUE(decisions_of_options({}).empty());
  std::vector<std::pair<ApprovalDecision, std::string>> options = {{D::Decline{}, "no"},
                                                                   {D::Accept{}, "yes"}};
  EXPECT_EQ(decisions_of_options(options),
            (std::vector<ApprovalDecision>{D::Decline{}, D::Accept{}}));
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
