#include "app/workspace/approvals/approval_answers.h"

#include <fmt/format.h>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::approvals {

using kestrov_ide_engine::protocol::ApprovalDecision;

std::optional<ApprovalDecision> first_approving_decision(
    std::span<const ApprovalDecision> offered) {
  for (const ApprovalDecision& decision : offered) {
    if (decision.is<ApprovalDecision::Decline>() || decision.is<ApprovalDecision::Cancel>())
      continue;
    const auto* network = decision.get_if<ApprovalDecision::ApplyNetworkPolicyAmendment>();
    if (network && !network->allow) continue;
    return decision;
  }
  return std::nullopt;
}

std::string approval_failed_notice(std::string_view error) {
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Không gửi được câu trả lời duyệt: {}",
                                                     "Could not send the approval: {}")),
                     error);
}

}  // namespace kestrov_ide::workspace::approvals
