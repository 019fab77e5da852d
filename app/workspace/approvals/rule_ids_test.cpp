#include "app/workspace/approvals/rule_ids.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrov_ide::workspace::approvals {
namespace {

using kestrov_ide_engine::protocol::ApprovalDecision;

TEST(RuleIds, PrefixWordsAreJoinedByTheUnitSeparator) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"git", "push"}, "prefix:git\x1fpush"},
      {{"npm"}, "prefix:npm"},
      {{}, "prefix:"},
      // A word with a blank stays one word: "a b"+"c" and "a"+"b c" differ.
      {{"a b", "c"},
       "prefix:a b\x1f"
       "c"},
      {{"a", "b c"},
       "prefix:a\x1f"
       "b c"},
      // Words are kept byte for byte, also when they are not valid UTF-8.
      {{"Git", "\xff"}, "prefix:Git\x1f\xff"},
  };
  for (const auto& [words, id] : cases) EXPECT_EQ(prefix_rule_id(words), id);
}

TEST(RuleIds, HostsAreTrimmedAndLowerCasedInAscii) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"api.example.com", "net:api.example.com"},
      {"  API.Example.COM \t\n", "net:api.example.com"},
      {"\u00a0Host\u3000", "net:host"},
      {"", "net:"},
      {"   ", "net:"},
      // Only ASCII letters change case.
      {"ÄPI.example", "net:Äpi.example"},
      {"in ner", "net:in ner"},
  };
  for (const auto& [host, id] : cases) EXPECT_EQ(network_rule_id(host), id) << host;
}

TEST(RuleIds, OnlyAmendmentsMakeLastingRules) {
  EXPECT_EQ(rule_id_of(ApprovalDecision::Accept{}), std::nullopt);
  EXPECT_EQ(rule_id_of(ApprovalDecision::AcceptForSession{}), std::nullopt);
  EXPECT_EQ(rule_id_of(ApprovalDecision::Decline{}), std::nullopt);
  EXPECT_EQ(rule_id_of(ApprovalDecision::Cancel{}), std::nullopt);
  EXPECT_EQ(rule_id_of(ApprovalDecision::Answers{}), std::nullopt);
  EXPECT_EQ(rule_id_of(ApprovalDecision::AcceptWithExecpolicyAmendment{{"cargo", "test"}, {}}),
            "prefix:cargo\x1ftest");
  // A denying network amendment is still a lasting rule about that host.
  EXPECT_EQ(rule_id_of(ApprovalDecision::ApplyNetworkPolicyAmendment{" Example.ORG", {}, false}),
            "net:example.org");
}

}  // namespace
}  // namespace kestrov_ide::workspace::approvals
