#include "engine/core/pending_approvals.h"

#include <optional>
#include <utility>

#include "kernel/async/thread_check.h"

namespace kestrov_ide_engine::core {

using kestrov_kernel::check_on_strand;

namespace {

// Removes the entry under `key` and gives its value; none when there is no such entry.
template <class Map, class Key>
std::optional<typename Map::mapped_type> take_entry(Map& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) return std::nullopt;
  typename Map::mapped_type value = std::move(it->second);
  map.erase(it);
  return value;
}

}  // namespace

void PendingApprovals::add(records::PendingApprovalKey key, records::PendingApproval approval) {
  check_on_strand(strand_);
  waiting_.insert_or_assign(std::move(key), std::move(approval));
}

std::optional<records::PendingApproval> PendingApprovals::take(
    const records::PendingApprovalKey& key) {
  check_on_strand(strand_);
  return take_entry(waiting_, key);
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
  return take_entry(tool_calls_, call_id);
}

void PendingApprovals::forget_tool_calls() {
  check_on_strand(strand_);
  tool_calls_.clear();
}

}  // namespace kestrov_ide_engine::core
