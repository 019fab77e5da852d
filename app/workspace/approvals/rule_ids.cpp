#include "app/workspace/approvals/rule_ids.h"

#include "kernel/text.h"

namespace kestrov_ide::workspace::approvals {

using kestrov_ide_engine::protocol::ApprovalDecision;

std::string prefix_rule_id(std::span<const std::string> words) {
  std::string id = "prefix:";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) id += '\x1f';
    id += words[i];
  }
  return id;
}

std::string network_rule_id(std::string_view host) {
  return "net:" + kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(host));
}

std::optional<std::string> rule_id_of(const ApprovalDecision& decision) {
  if (const auto* prefix = decision.get_if<ApprovalDecision::AcceptWithExecpolicyAmendment>())
    return prefix_rule_id(prefix->prefix);
  if (const auto* network = decision.get_if<ApprovalDecision::ApplyNetworkPolicyAmendment>())
    return network_rule_id(network->host);
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::approvals
