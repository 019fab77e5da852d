#include "engine/core/pending_approvals.h"

#include <utility>

#include "kernel/async/thread_check.h"

namespace kestrov_ide_engine::core {

using kestrov_kernel::check_on_strand;

void PendingApprovals::add(records::PendingApprovalKey key, records::PendingApproval approval) {
  check_on_strand(strand_);
  waiting_.insert_or_assign(std::move(key), std::move(approval));
}

std::optional<records::PendingApproval> PendingApprovals::take(
    const records::PendingApprovalKey& key) {
  check_on_strand(strand_);
  auto it = waiting_.find(key);
  if (it == waiting_.end()) return std::nullopt;
  records::PendingApproval approval = std::move(it->second);
  waiting_.erase(it);
  return approval;
}

PendingApprovals::Waiting PendingApprovals::take_all() {
  check_on_strand(strand_);
  return std::exchange(waiting_, {});
}

std::size_t PendingApprovals::size() const {
  check_on_strand(strand_);
  return waiting_.size();
}

void PendingApprovals::note_tool_call(std::string call_id, ToolCallNote note) {
  check_on_strand(strand_);
  tool_calls_.insert_or_assign(std::move(call_id), std::move(note));
}

std::optional<PendingApprovals::ToolCallNote> PendingApprovals::take_tool_call(
    const std::string& call_id) {
  check_on_strand(strand_);
  auto it = tool_calls_.find(call_id);
  if (it == tool_calls_.end()) return std::nullopt;
  ToolCallNote note = std::move(it->second);
  tool_calls_.erase(it);
  return note;
}

void PendingApprovals::forget_tool_calls() {
  check_on_strand(strand_);
  tool_calls_.clear();
}

}  // namespace kestrov_ide_engine::core
