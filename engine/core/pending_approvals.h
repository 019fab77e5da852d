#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>

#include "engine/records/pending_approval.h"

namespace kestrov_ide_engine::core {

// The requests of the core that wait for the user's answer, by request id and connection.
// Each is handed out once: to the answer, to the core's own resolution, or to a restart.
class PendingApprovals {
 public:
  using Waiting = std::map<records::PendingApprovalKey, records::PendingApproval>;

  void add(records::PendingApprovalKey key, records::PendingApproval approval);
  // The approval under `key`, removed; none when it is no longer waiting.
  std::optional<records::PendingApproval> take(const records::PendingApprovalKey& key);
  // Every waiting approval, removed.
  Waiting take_all();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  Waiting waiting_;
};

}  // namespace kestrov_ide_engine::core
