#include "app/workspace/prompt/run_gate.h"

#include <algorithm>
#include <utility>

namespace kestrov_ide::workspace::prompt {

std::size_t SessionRuns::running() const {
  std::size_t count = 0;
  for (const auto& [key, record] : activity_) count += record.running;
  return count;
}

bool SessionRuns::admit(const std::string& key) {
  activity_[key].running = 1;
  return true;
}

bool SessionRuns::try_start(const std::string& key) {
  const bool room = running() < RUN_LIMIT;
  if (waiting_.empty()) {
    if (room) return admit(key);
    waiting_.push_back(key);
    return false;
  }
  if (waiting_.front() == key && room) {
    waiting_.pop_front();
    return admit(key);
  }
  if (std::find(waiting_.begin(), waiting_.end(), key) == waiting_.end()) waiting_.push_back(key);
  return false;
}

void SessionRuns::finish(const std::string& key) {
  if (auto it = activity_.find(key); it != activity_.end()) it->second.running = 0;
}

void SessionRuns::forget_waiting(const std::string& key) {
  std::erase(waiting_, key);
}

void SessionRuns::finish_all() {
  for (auto& [key, record] : activity_) record.running = 0;
}

void SessionRuns::rekey(const std::string& old_key, const std::string& new_key) {
  if (old_key == new_key) return;
  std::replace(waiting_.begin(), waiting_.end(), old_key, new_key);
  if (auto node = activity_.extract(old_key); !node.empty()) {
    node.key() = new_key;
    activity_.erase(new_key);
    activity_.insert(std::move(node));
  }
}

}  // namespace kestrov_ide::workspace::prompt
