#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "engine/api/engine_error.h"
#include "engine/api/engine_event.h"
#include "engine/api/engine_kind.h"
#include "engine/protocol/models.h"
#include "engine/protocol/rewind_records.h"
#include "engine/records/pending_approval.h"
#include "engine/records/session_mode.h"
#include "engine/records/thread_params.h"
#include "engine/records/thread_records.h"
#include "engine/records/turn_input.h"
#include "kernel/async/broadcast.h"

namespace kestrov_ide_engine::api {

// The settings a live change applies to a thread; every member is optional.
struct LiveSettings {
  std::string thread_id;
  std::optional<std::string> turn_id;  // the running turn, changed as well
  std::optional<std::string> model;
  std::optional<std::string> effort;
  std::optional<records::SessionMode> mode;
  std::optional<bool> fast;

  bool operator==(const LiveSettings&) const = default;
};

// One way of running agent sessions (the local core, the Chat AI service, a remote core, the
// Roverar agent). Every operation but the three synchronous ones is a coroutine that sends
// nothing until awaited. An engine that lacks an operation keeps its default: a failure that
// names the operation, or, for the session mode and the context window, nothing at all.
class Engine {
 public:
  template <class T>
  using Result = boost::asio::awaitable<std::expected<T, EngineError>>;

  virtual ~Engine() = default;

  virtual EngineKind kind() const = 0;
  // A receiver of the events sent after this call.
  virtual kestrov_kernel::BroadcastReceiver<EngineEvent> subscribe() = 0;
  virtual Result<records::ThreadPage> list_threads(records::ThreadListRequest request) = 0;
  virtual Result<records::ThreadSummary> start_thread(records::ThreadOptions options) = 0;
  virtual Result<records::LoadedThread> load_thread(std::string thread_id,
                                                    records::ThreadOptions options) = 0;
  // The new turn's id.
  virtual Result<std::string> send_turn(std::string thread_id,
                                        std::vector<records::TurnInputItem> input,
                                        std::optional<std::string> model,
                                        std::optional<std::string> effort, bool fast) = 0;
  virtual Result<void> steer_turn(std::string thread_id, std::string expected_turn_id,
                                  std::vector<records::TurnInputItem> input);
  virtual Result<void> interrupt_turn(std::string thread_id, std::string turn_id) = 0;
  virtual void set_thread_mode(std::string_view thread_id, records::SessionMode mode);
  virtual Result<void> answer_approval(records::PendingApprovalKey key,
                                       protocol::ApprovalDecision decision) = 0;
  virtual Result<void> rename_thread(std::string thread_id, std::string name) = 0;
  // The models the engine offers, in its own order.
  virtual Result<std::vector<protocol::ModelRecord>> list_models() = 0;
  virtual Result<void> write_context_window(std::optional<std::int64_t> tokens);
  // Restores the files changed since before `turn_id`; without `apply` only reports.
  virtual Result<protocol::RewindResult> rewind_files(std::string thread_id, std::string turn_id,
                                                      bool apply, bool include_content);
  virtual Result<protocol::UnrewindResult> unrewind_files(std::string thread_id,
                                                          std::string rewind_id);
  virtual Result<records::LoadedThread> rewind_conversation(std::string thread_id,
                                                            std::string turn_id,
                                                            records::ThreadOptions options);
  virtual Result<records::LoadedThread> fork_thread(std::string thread_id,
                                                    records::ThreadOptions options);
  virtual Result<void> archive_thread(std::string thread_id, bool archived);
  virtual Result<void> delete_thread(std::string thread_id);
  virtual Result<void> compact_thread(std::string thread_id);
  virtual Result<void> start_review(std::string thread_id, std::optional<std::string> instructions);
  virtual Result<void> apply_live_settings(LiveSettings settings);
};

}  // namespace kestrov_ide_engine::api
