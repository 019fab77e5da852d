#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include "engine/api/core_status.h"
#include "engine/api/engine.h"
#include "engine/api/engine_error.h"
#include "engine/api/engine_event.h"
#include "engine/core/core_cloud.h"
#include "engine/core/core_message_mapping.h"
#include "engine/core/core_options.h"
#include "engine/core/core_strand.h"
#include "engine/core/core_supervisor.h"
#include "engine/core/pending_approvals.h"
#include "engine/core/thread_book.h"
#include "engine/core/thread_lock.h"
#include "engine/protocol/mention_records.h"
#include "engine/protocol/rewind_records.h"
#include "engine/records/pending_approval.h"
#include "engine/records/session_mode.h"
#include "engine/records/thread_params.h"
#include "engine/records/thread_records.h"
#include "engine/records/turn_input.h"
#include "engine/rpc/incoming.h"
#include "engine/rpc/rpc_connection.h"
#include "engine/timeline/goal_and_plan.h"
#include "kernel/async/broadcast.h"
#include "kernel/async/watch.h"

namespace kestrov_ide_engine::core {

// The local core: keeps the agent CLI running as `app-server` over its standard streams,
// supervises and restarts it, and offers the typed requests the engine operations send. One
// shared object that wires its parts together: the supervisor (life of the core and its
// connection), the thread book, the pending approvals and the cloud queries. The mutable state
// of the first three lives on one strand of the I/O runtime; members that touch it hop there,
// so every public member is safe to call from any thread unless it says otherwise.
// What one "thread/goal/set" changes: the objective, whether the goal is paused, or both.
struct GoalUpdate {
  std::optional<std::string> objective;
  std::optional<bool> paused;
};

class CoreClient : public std::enable_shared_from_this<CoreClient> {
 public:
  using Connection = CoreSupervisor::Connection;
  using ConnectionPair = CoreSupervisor::ConnectionPair;
  template <class T>
  using Result = boost::asio::awaitable<std::expected<T, api::EngineError>>;

  // Runs a launch of the core; the default starts the CLI. Tests may put a stand-in here.
  using Launcher = std::function<boost::asio::awaitable<CoreRunOutcome>(
      std::shared_ptr<CoreClient>, kestrov_kernel::WatchReceiver<bool>, std::uint32_t)>;

  static std::shared_ptr<CoreClient> create(boost::asio::any_io_executor executor,
                                            CoreOptions options, CoreMessageMapping mapping = {});

  struct Key {
   private:
    friend class CoreClient;
    Key() = default;
  };
  CoreClient(Key, boost::asio::any_io_executor executor, CoreOptions options,
             CoreMessageMapping mapping);
  ~CoreClient();

  const CoreOptions& options() const { return options_; }
  // The I/O runtime, for work that keeps no state of the client (connections, children).
  boost::asio::any_io_executor executor() const { return executor_; }
  // The strand the client's state lives on.
  const CoreStrand& strand() const { return strand_; }
  const CoreMessageMapping& mapping() const { return mapping_; }
  // Set before the first start.
  void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }

  CoreSupervisor& supervisor() { return supervisor_; }
  CoreCloud& cloud() { return cloud_; }

  // --- Life of the core -------------------------------------------------------------------
  api::CoreStatus status() const { return supervisor_.status(); }
  kestrov_kernel::WatchReceiver<api::CoreStatus> watch_status() const {
    return supervisor_.watch_status();
  }
  kestrov_kernel::BroadcastReceiver<api::EngineEvent> subscribe() const {
    return events_.subscribe();
  }
  void send_event(api::EngineEvent event) const { events_.send(std::move(event)); }
  // Asks for the core to run; returns at once. Starts one supervisor.
  void start();
  // Asks the core to stop and waits a short while for the supervisor to end.
  boost::asio::awaitable<void> stop();
  // Starts the core when needed and waits until it runs or fails.
  boost::asio::awaitable<std::expected<api::CoreStatus::Running, api::EngineError>>
  ensure_running();
  boost::asio::awaitable<std::expected<api::CoreStatus::Running, api::EngineError>> restart();
  // The running core's connection and its generation.
  boost::asio::awaitable<std::expected<ConnectionPair, api::EngineError>> connection();
  // Any request, on the running core.
  Result<kestrov_kernel::Json> request(std::string method, kestrov_kernel::Json params);

  // --- Per-thread book ----------------------------------------------------------------------
  // Takes effect on the strand before any later request of the caller.
  void set_thread_mode(std::string_view thread_id, records::SessionMode mode);
  boost::asio::awaitable<bool> is_attached(std::string thread_id, std::uint64_t generation);

  // --- Requests of the core waiting for the user ---------------------------------------------
  // A message of the core on the connection of `generation`; on the strand.
  void handle_core_request(std::uint64_t generation, const Connection& connection,
                           rpc::Incoming message);
  Result<void> answer_approval(records::PendingApprovalKey key,
                               protocol::ApprovalDecision decision);
  boost::asio::awaitable<std::size_t> pending_request_count();
  // Answers the preview tool call noted under `call_id` on the connection it came from, once:
  // a second answer, or one after the core restarted, fails and sends nothing.
  Result<void> answer_tool_call(std::string call_id, kestrov_kernel::Json answer);

  // --- Engine operations of the local core -----------------------------------------------
  Result<records::ThreadPage> list_threads(records::ThreadListRequest request);
  Result<records::ThreadSummary> start_thread(records::ThreadOptions options);
  Result<records::LoadedThread> load_thread(std::string thread_id, records::ThreadOptions options);
  Result<protocol::RewindResult> rewind_files(std::string thread_id, std::string turn_id,
                                              bool apply, bool include_content);
  Result<protocol::UnrewindResult> unrewind_files(std::string thread_id, std::string rewind_id);
  Result<records::LoadedThread> rewind_conversation(std::string thread_id, std::string turn_id,
                                                    records::ThreadOptions options);
  Result<records::LoadedThread> fork_thread(std::string thread_id, records::ThreadOptions options);
  Result<void> archive_thread(std::string thread_id, bool archived);
  Result<void> delete_thread(std::string thread_id);
  Result<void> start_review(std::string thread_id, std::optional<std::string> instructions);
  Result<std::string> send_turn(std::string thread_id, std::vector<records::TurnInputItem> input,
                                std::optional<std::string> model, std::optional<std::string> effort,
                                bool fast);
  Result<void> steer_turn(std::string thread_id, std::string expected_turn_id,
                          std::vector<records::TurnInputItem> input);
  Result<void> interrupt_turn(std::string thread_id, std::string turn_id);
  Result<void> apply_live_settings(api::LiveSettings settings);
  Result<std::vector<protocol::ModelRecord>> list_models();
  Result<void> write_context_window(std::optional<std::int64_t> tokens);
  Result<void> rename_thread(std::string thread_id, std::string name);
  Result<void> compact_thread(std::string thread_id);
  Result<std::string> sample_thread(std::string thread_id, std::optional<std::string> turn_id,
                                    std::string prompt, std::optional<std::string> model,
                                    std::optional<std::string> effort);

  // --- Requests of the composer and the chat area ----------------------------------------
  // The thread's goal as the core holds it after the change; none when the answer has none.
  Result<std::optional<timeline::ThreadGoal>> set_goal(std::string thread_id, GoalUpdate update);
  Result<void> clear_goal(std::string thread_id);
  // Lets an action the auto-reviewer refused run once; `event` is the refusal's review.
  Result<void> approve_guard_denial(std::string thread_id, kestrov_kernel::Json event);
  // Files and folders under `roots` that match `query`. A search under the same
  // `cancellation_token` replaces the core's earlier one.
  Result<std::vector<protocol::FileMatch>> search_files(std::string query,
                                                        std::vector<std::string> roots,
                                                        std::string cancellation_token);
  Result<std::vector<protocol::CoreSkill>> list_skills(std::vector<std::string> cwds);

 private:
  // Requests the engine operations share.
  Result<kestrov_kernel::Json> typed_request(const Connection& connection, std::string method,
                                             kestrov_kernel::Json params);
  // Resumes the thread on this connection once (per thread and connection).
  Result<void> attach_thread(const ConnectionPair& connection, const std::string& thread_id);
  // The id of the thread's last turn.
  Result<std::string> latest_turn_id(const Connection& connection, std::string thread_id);
  // On the strand: starts a supervisor unless one runs.
  void start_here();
  // On the strand: empties the connection, the notes and the pending requests (each one
  // reported resolved).
  void reset_after_exit();
  Result<records::LoadedThread> load_after_fork(const kestrov_kernel::Json& fork_answer,
                                                records::ThreadOptions options);
  void resume_in_background(ConnectionPair connection, std::string thread_id,
                            records::ThreadOptions options, ThreadLock::Guard guard);

  const boost::asio::any_io_executor executor_;
  const CoreStrand strand_;
  const CoreOptions options_;
  const CoreMessageMapping mapping_;
  Launcher launcher_;
  kestrov_kernel::Broadcast<api::EngineEvent> events_;

  CoreSupervisor supervisor_;
  ThreadBook book_;
  PendingApprovals pending_;
  CoreCloud cloud_;

  friend boost::asio::awaitable<void> core_supervisor(std::shared_ptr<CoreClient> client);
};

// Keeps the core alive: launches it, restarts it after unexpected exits, ends on a stop.
boost::asio::awaitable<void> core_supervisor(std::shared_ptr<CoreClient> client);

// One life of the core: start, handshake, serve its messages, report how it ended.
boost::asio::awaitable<CoreRunOutcome> spawn_core_process(std::shared_ptr<CoreClient> client,
                                                          kestrov_kernel::WatchReceiver<bool> stop,
                                                          std::uint32_t restarts);

}  // namespace kestrov_ide_engine::core
