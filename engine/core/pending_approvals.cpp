#include "engine/core/pending_approvals.h"

#include <utility>

namespace kestrov_ide_engine::core {

void PendingApprovals::add(records::PendingApprovalKey key, records::PendingApproval approval) {
  std::lock_guard lock(mutex_);
  waiting_.insert_or_assign(std::move(key), std::move(approval));
}

std::optional<records::PendingApproval> PendingApprovals::take(
    const records::PendingApprovalKey& key) {
  std::lock_guard lock(mutex_);
  auto it = waiting_.find(key);
  if (it == waiting_.end()) return std::nullopt;
  records::PendingApproval approval = std::move(it->second);
  waiting_.erase(it);
  return approval;
}

PendingApprovals::Waiting PendingApprovals::take_all() {
  std::lock_guard lock(mutex_);
  return std::exchange(waiting_, {});
}

std::size_t PendingApprovals::size() const {
  std::lock_guard lock(mutex_);
  return waiting_.size();
}

}  // namespace kestrov_ide_engine::core
