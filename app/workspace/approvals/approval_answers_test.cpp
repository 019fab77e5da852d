#include "app/workspace/approvals/approval_answers.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::approvals {
namespace {

using kestrov_ide_engine::protocol::ApprovalDecision;

TEST(ApprovalAnswers, FirstApprovingDecisionSkipsEveryRefusal) {
  const ApprovalDecision deny_host = ApprovalDecision::ApplyNetworkPolicyAmendment{"h", {}, false};
  const ApprovalDecision allow_host = ApprovalDecision::ApplyNetworkPolicyAmendment{"h", {}, true};
  const ApprovalDecision prefix = ApprovalDecision::AcceptWithExecpolicyAmendment{{"ls"}, {}};
  struct Case {
    std::vector<ApprovalDecision> offered;
    std::optional<ApprovalDecision> expected;
  };
  const std::vector<Case> cases = {
      {{ApprovalDecision::Decline{}, ApprovalDecision::Accept{}}, ApprovalDecision::Accept{}},
      {{ApprovalDecision::Cancel{}, deny_host, allow_host}, allow_host},
      {{prefix, ApprovalDecision::Accept{}}, prefix},
      {{ApprovalDecision::AcceptForSession{}, ApprovalDecision::Accept{}},
       ApprovalDecision::AcceptForSession{}},
      {{ApprovalDecision::Decline{}, ApprovalDecision::Cancel{}, deny_host}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(first_approving_decision(c.offered), c.expected);
}

TEST(ApprovalAnswers, FailedNoticeInBothLanguages) {
  bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = true;
  EXPECT_EQ(approval_failed_notice("the approval is no longer waiting"),
            "Could not send the approval: the approval is no longer waiting");
  kestrov_kernel::UI_ENGLISH = false;
  EXPECT_EQ(approval_failed_notice("{0}"), "Không gửi được câu trả lời duyệt: {0}");
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::workspace::approvals
