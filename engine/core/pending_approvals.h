#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/core_strand.h"
#include "engine/records/pending_approval.h"
#include "engine/rpc/request_id.h"

namespace kestrov_ide_engine::core {

// The requests of the core that wait for the user's answer, by request id and connection, and
// the notes of the preview tool calls waiting for the app's answer. Each is handed out once: to
// the answer, to the core's own resolution, or to a restart. Lives on the client's strand:
// every member must be called there.
class PendingApprovals {
 public:
  using Waiting = std::map<records::PendingApprovalKey, records::PendingApproval>;

  // Where a preview tool call came from: the connection's generation and the request to answer.
  struct ToolCallNote {
    std::uint64_t generation = 0;
    rpc::RequestId request_id;
  };

  explicit PendingApprovals(CoreStrand strand) : strand_(std::move(strand)) {}

  void add(records::PendingApprovalKey key, records::PendingApproval approval);
  // The approval under `key`, removed; none when it is no longer waiting.
  std::optional<records::PendingApproval> take(const records::PendingApprovalKey& key);
  // Every waiting approval, removed.
  Waiting take_all();
  std::size_t size() const;

  void note_tool_call(std::string call_id, ToolCallNote note);
  // The note under `call_id`, removed; none when it was answered or the core restarted.
  std::optional<ToolCallNote> take_tool_call(const std::string& call_id);
  void forget_tool_calls();

 private:
  const CoreStrand strand_;
  Waiting waiting_;
  std::map<std::string, ToolCallNote> tool_calls_;
};

}  // namespace kestrov_ide_engine::core
