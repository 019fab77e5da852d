#include "engine/core/thread_book.h"

#include <utility>

#include "kernel/async/thread_check.h"

namespace kestrov_ide_engine::core {

using kestrov_kernel::check_on_strand;

void ThreadBook::remember(const std::string& thread_id, std::uint64_t generation,
                          records::SandboxMode sandbox, const std::string& model,
                          const std::optional<std::string>& folder) {
  check_on_strand(strand_);
  if (generation_ != generation) {
    attached_.clear();
    generation_ = generation;
  }
  attached_.insert(thread_id);
  Entry& remembered = entry(thread_id);
  remembered.sandbox = sandbox;
  remembered.approval_policy = std::string(records::approval_policy_for(sandbox));
  if (!model.empty()) remembered.model = model;
  if (folder && !folder->empty()) remembered.folder = *folder;
}

bool ThreadBook::is_attached(const std::string& thread_id, std::uint64_t generation) const {
  check_on_strand(strand_);
  return generation_ == generation && attached_.contains(thread_id);
}

void ThreadBook::forget_attachments() {
  check_on_strand(strand_);
  attached_.clear();
}

ThreadLock ThreadBook::lock_of(const std::string& thread_id) {
  check_on_strand(strand_);
  return entry(thread_id).lock;
}

ThreadState ThreadBook::state_of(std::string_view thread_id) const {
  check_on_strand(strand_);
  ThreadState state;
  state.in_plan = plan_threads_.contains(thread_id);
  auto it = threads_.find(thread_id);
  if (it == threads_.end()) return state;
  const Entry& known = it->second;
  if (known.mode) state.mode = *known.mode;
  if (known.sandbox) {
    state.sandbox = *known.sandbox;
    state.approval_policy = known.approval_policy;
  }
  state.model = known.model;
  state.folder = known.folder;
  return state;
}

void ThreadBook::set_mode(std::string_view thread_id, records::SessionMode mode) {
  check_on_strand(strand_);
  entry(thread_id).mode = mode;
}

void ThreadBook::record_turn_state(const std::string& thread_id, records::SessionMode mode,
                                   const std::optional<std::string>& model) {
  check_on_strand(strand_);
  Entry& told = entry(thread_id);
  records::SandboxMode level = records::sandbox_mode_for(mode);
  told.sandbox = level;
  told.approval_policy = std::string(records::approval_policy_for(level));
  if (mode == records::SessionMode::Plan) {
    plan_threads_.insert(thread_id);
  } else {
    plan_threads_.erase(thread_id);
  }
  if (model) told.model = *model;
}

void ThreadBook::set_model(const std::string& thread_id, std::string model) {
  check_on_strand(strand_);
  entry(thread_id).model = std::move(model);
}

void ThreadBook::set_approval_policy(const std::string& thread_id, std::string policy) {
  check_on_strand(strand_);
  entry(thread_id).approval_policy = std::move(policy);
}

ThreadBook::Entry& ThreadBook::entry(std::string_view thread_id) {
  auto it = threads_.find(thread_id);
  if (it == threads_.end()) it = threads_.emplace(std::string(thread_id), Entry{}).first;
  return it->second;
}

}  // namespace kestrov_ide_engine::core
