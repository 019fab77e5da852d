#include "app/workspace/entries/decision_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/protocol/approval_decision.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace::entries {
namespace {

using Decision = kestrov_ide_engine::protocol::ApprovalDecision;

TEST(CompactCommandText, JoinsWhiteSpaceAndCutsByCharacters) {
  struct Case {
    std::string_view text;
    std::string_view compact;
  };
  const Case cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"  npm\trun \n test  ", "npm run test"},
      {"a\u3000b\u00A0c", "a b c"},
      // 30 characters stay whole, 31 keep 29 and the ellipsis.
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwxyz0123"},
      {"abcdefghijklmnopqrstuvwxyz01234", "abcdefghijklmnopqrstuvwxyz012\u2026"},
      // Vietnamese letters are two bytes each: the cut falls between characters.
      {"đđđđđđđđđđđđđđđđđđđđđđđđđđđđđđđđ", "đđđđđđđđđđđđđđđđđđđđđđđđđđđđđ\u2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(compact_command_text(c.text), c.compact) << c.text;
}

TEST(ApprovalDecisionLabel, WordsEachDecisionInBothLanguages) {
  const Decision project_rule =
      Decision::AcceptWithExecpolicyAmendment{.prefix = {"npm", "run", "test"}, .raw = {}};
  const Decision allow_host =
      Decision::ApplyNetworkPolicyAmendment{.host = " example.com ", .raw = {}, .allow = true};
  const Decision block_host =
      Decision::ApplyNetworkPolicyAmendment{.host = "example.com", .raw = {}, .allow = false};
  const Decision blank_block =
      Decision::ApplyNetworkPolicyAmendment{.host = " \t", .raw = {}, .allow = false};
  struct Case {
    Decision decision;
    bool decline_offered;
    std::string_view english;
    std::string_view vietnamese;
  };
  const std::vector<Case> cases = {
      {Decision::Accept{}, false, "Allow", "Cho phép"},
      {Decision::AcceptForSession{}, false, "Always allow in this session",
       "Luôn cho phép trong phiên này"},
      {Decision::Decline{}, true, "No", "Không"},
      {Decision::Cancel{}, true, "Stop session", "Dừng phiên"},
      {Decision::Cancel{}, false, "No", "Không"},
      {project_rule, false, "Always allow npm run test in this project",
       "Luôn cho phép npm run test trong dự án này"},
      {allow_host, false, "Always allow \u201Cexample.com\u201D",
       "Luôn cho phép \u201Cexample.com\u201D"},
      {block_host, false, "Always block example.com", "Luôn chặn example.com"},
      {blank_block, false, "Always block ", "Luôn chặn "},
      {Decision::Answers{}, false, "Send answers", "Gửi câu trả lời"},
  };
  for (const Case& c : cases) {
    {
      kestrov_kernel::ScopedUiLanguage english(true);
      EXPECT_EQ(approval_decision_label(c.decision, c.decline_offered), c.english);
    }
    kestrov_kernel::ScopedUiLanguage vietnamese(false);
    EXPECT_EQ(approval_decision_label(c.decision, c.decline_offered), c.vietnamese);
  }
}

TEST(ApprovalDecisionLabel, LongProjectRulesAreCutInsideTheSentence) {
  kestrov_kernel::ScopedUiLanguage english(true);
  const Decision rule = Decision::AcceptWithExecpolicyAmendment{
      .prefix = {"cargo", "test", "--workspace", "--all-features", "--locked"}, .raw = {}};
  EXPECT_EQ(approval_decision_label(rule, false),
            "Always allow cargo test --workspace --all-\u2026 in this project");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
