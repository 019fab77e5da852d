#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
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
#include "engine/cli/cli_run.h"
#include "engine/core/core_message_mapping.h"
#include "engine/core/core_options.h"
#include "engine/core/thread_lock.h"
#include "engine/protocol/rewind_records.h"
#include "engine/records/account_summary.h"
#include "engine/records/pending_approval.h"
#include "engine/records/session_mode.h"
#include "engine/records/thread_params.h"
#include "engine/records/thread_records.h"
#include "engine/records/token_answer.h"
#include "engine/records/turn_input.h"
#include "engine/records/upload_limits.h"
#include "engine/rpc/incoming.h"
#include "engine/rpc/rpc_connection.h"
#include "kernel/async/broadcast.h"
#include "kernel/async/watch.h"

namespace kestrov_ide_engine::cloud {
class AgentCloud;
}

namespace kestrov_ide_engine::core {

// How one launch of the core ended.
struct CoreRunOutcome {
  struct Stopped {
    bool operator==(const Stopped&) const = default;
  };
  struct Failed {
    std::string message;
    api::CoreFailureKind kind = api::CoreFailureKind::Spawn;
    bool operator==(const Failed&) const = default;
  };
  struct Exited {
    std::string text;
    bool operator==(const Exited&) const = default;
  };
  std::variant<Stopped, Failed, Exited> value;
  bool operator==(const CoreRunOutcome&) const = default;
};

// The restart policy's answer to one more exit: the exits inside the window (this one
// included) and the pause before the next launch; none means give up.
struct RestartDelay {
  std::uint32_t exits = 0;
  std::chrono::steady_clock::duration delay{};
  bool operator==(const RestartDelay&) const = default;
};

// Drops the exits older than the window, adds `now` and gives the delay (base doubled per
// exit, at most the cap), or none past the limit.
std::optional<RestartDelay> core_restart_delay(
    std::deque<std::chrono::steady_clock::time_point>& exits,
    std::chrono::steady_clock::time_point now, const CoreOptions& options);

// "the core stopped {} times within {} min, last: {}".
std::string crash_loop_message(const CoreOptions& options, std::string_view last_exit);

// The local core: keeps the agent CLI running as `app-server` over its standard streams,
// supervises and restarts it, and offers the typed requests the engine operations send. One
// shared object; every member is safe to call from any thread, and the asynchronous ones run
// on the I/O runtime.
class CoreClient : public std::enable_shared_from_this<CoreClient> {
 public:
  using Connection = std::shared_ptr<rpc::RpcConnection>;
  using ConnectionPair = std::pair<Connection, std::uint64_t>;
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
  boost::asio::any_io_executor executor() const { return executor_; }
  const CoreMessageMapping& mapping() const { return mapping_; }
  void set_launcher(Launcher launcher) { launcher_ = std::move(launcher); }

  // --- Life of the core -------------------------------------------------------------------
  api::CoreStatus status() const { return status_.get(); }
  kestrov_kernel::WatchReceiver<api::CoreStatus> watch_status() const {
    return status_.subscribe();
  }
  kestrov_kernel::BroadcastReceiver<api::EngineEvent> subscribe() const {
    return events_.subscribe();
  }
  // Asks for the core to run; returns at once. Starts one supervisor.
  void start();
  // Asks the core to stop and waits a short while for the supervisor to end.
  boost::asio::awaitable<void> stop();
  // Starts the core when needed and waits until it runs or fails.
  boost::asio::awaitable<std::expected<api::CoreStatus::Running, std::string>> ensure_running();
  boost::asio::awaitable<std::expected<api::CoreStatus::Running, std::string>> restart();
  // The running core's connection and its generation.
  boost::asio::awaitable<std::expected<ConnectionPair, std::string>> connection();
  // The connection as it is now, without starting a core; none while no core runs.
  std::optional<ConnectionPair> current_connection() const;
  // Any request, on the running core.
  Result<kestrov_kernel::Json> request(std::string method, kestrov_kernel::Json params);
  // A one-shot run of the running core's program; fails when no core runs. A non-zero exit is
  // for the caller to judge.
  Result<cli::CliOutput> run_core_cli(std::vector<std::string> args,
                                      std::chrono::steady_clock::duration limit);

  // --- Operations of the supervisor and the launch ------------------------------------------
  void set_status(api::CoreStatus status);
  // Ends the supervisor (true) or makes it start over when a start came during a stop.
  bool finish_supervision(api::CoreStatus final_status);
  // Empties the connection, the notes and the pending requests (each one reported resolved).
  void reset_after_exit();
  // The connection after a completed handshake: takes the next generation and fills the slot.
  std::uint64_t install_connection(Connection connection);
  void clear_restart_request();
  void send_event(api::EngineEvent event) const { events_.send(std::move(event)); }

  // --- Per-thread book ----------------------------------------------------------------------
  void remember_thread(const std::string& thread_id, std::uint64_t generation,
                       records::SandboxMode sandbox, const std::string& model,
                       const std::optional<std::string>& folder);
  ThreadLock thread_lock(const std::string& thread_id);
  void set_thread_mode(std::string_view thread_id, records::SessionMode mode);
  // The thread's recorded mode (auto when none) and folder.
  std::pair<records::SessionMode, std::optional<std::string>> thread_mode_and_folder(
      const std::string& thread_id) const;
  bool is_attached(const std::string& thread_id, std::uint64_t generation) const;

  // --- Requests the engine operations share --------------------------------------------------
  Result<kestrov_kernel::Json> typed_request(const Connection& connection, std::string method,
                                             kestrov_kernel::Json params);
  // Resumes the thread on this connection once (per thread and connection).
  Result<void> attach_thread(const ConnectionPair& connection, const std::string& thread_id);

  // --- Requests of the core waiting for the user ---------------------------------------------
  void handle_core_request(std::uint64_t generation, const Connection& connection,
                           rpc::Incoming message);
  Result<void> answer_approval(records::PendingApprovalKey key,
                               protocol::ApprovalDecision decision);
  std::size_t pending_request_count() const;
  // Takes the note of a preview tool call: the generation and request id to answer.
  std::optional<std::pair<std::uint64_t, rpc::RequestId>> take_request_note(
      const std::string& call_id);
  // Answers the preview tool call noted under `call_id` on the connection it came from, once:
  // a second answer, or one after the core restarted, fails and sends nothing.
  Result<void> answer_tool_call(std::string call_id, kestrov_kernel::Json answer);

  // --- Cloud queries with the credentials the CLI holds ---------------------------------------
  // The cached credentials, else those of the CLI's "token --json" (then cached).
  Result<records::CoreCredentials> access_token();
  // access_token without its error.
  boost::asio::awaitable<std::optional<records::CoreCredentials>> credentials();
  // The model catalogue from the service, else from the CLI's "models --json".
  Result<kestrov_kernel::Json> fetch_models();
  // The signed-in account from the service, else from the CLI's whoami.
  boost::asio::awaitable<records::WhoamiOutcome> fetch_account();
  // The CLI's whoami while the core runs (Inconclusive otherwise); a sign-in failure there also
  // forgets the credentials.
  boost::asio::awaitable<records::WhoamiOutcome> probe_account();
  // The team's limits from the service; when they come they replace the client's limits.
  boost::asio::awaitable<std::optional<records::AgentUploadLimits>> fetch_upload_limits();
  records::AgentUploadLimits upload_limits() const;
  // A title for a session with these messages; none when nothing usable came back.
  boost::asio::awaitable<std::optional<std::string>> generate_session_title(
      std::vector<std::string> messages, std::optional<std::string> model);
  // The credentials in use, if any; forgotten by clear_auth_slot.
  std::optional<records::CoreCredentials> token_cache() const;
  // Forgets the credentials: the sign-in changed, so the next query asks the CLI again.
  void clear_auth_slot();

  // --- Engine operations of the local core -----------------------------------------------
  Result<records::ThreadPage> list_threads(records::ThreadListRequest request);
  Result<records::ThreadSummary> start_thread(records::ThreadOptions options);
  Result<records::LoadedThread> load_thread(std::string thread_id, records::ThreadOptions options);
  Result<protocol::RewindResult> rewind_files(std::string thread_id, std::string turn_id,
                                              bool apply, bool include_content);
  Result<protocol::UnrewindResult> undo_file_rewind(std::string thread_id, std::string rewind_id);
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
  Result<void> set_context_window(std::optional<std::int64_t> tokens);
  Result<void> rename_thread(std::string thread_id, std::string name);
  Result<void> compact_thread(std::string thread_id);
  Result<std::string> sample_thread(std::string thread_id, std::optional<std::string> turn_id,
                                    std::string prompt, std::optional<std::string> model,
                                    std::optional<std::string> effort);
  Result<std::string> latest_turn_id(const Connection& connection, std::string thread_id);

 private:
  struct ThreadEntry {
    std::optional<records::SandboxMode> sandbox;  // last sent, with its approval policy
    std::string approval_policy;
    std::optional<std::string> model;
    std::optional<std::string> folder;
    std::optional<records::SessionMode> mode;
    ThreadLock lock;
  };

  // The cloud queries, on an HTTP client with the client's version in its user agent; the CLI
  // runs and the whoami probe go through this client.
  std::unique_ptr<cloud::AgentCloud> make_agent_cloud();
  // Records what a thread was last told after the core took it.
  void record_turn_state(const std::string& thread_id, records::SessionMode mode,
                         const std::optional<std::string>& model);
  Result<records::LoadedThread> load_after_fork(const kestrov_kernel::Json& fork_answer,
                                                records::ThreadOptions options);
  void resume_in_background(ConnectionPair connection, std::string thread_id,
                            records::ThreadOptions options, ThreadLock::Guard guard);

  const boost::asio::any_io_executor executor_;
  const CoreOptions options_;
  const CoreMessageMapping mapping_;
  Launcher launcher_;

  kestrov_kernel::Watch<api::CoreStatus> status_;
  kestrov_kernel::Watch<bool> stop_flag_;
  kestrov_kernel::Broadcast<api::EngineEvent> events_;

  std::mutex lifecycle_mutex_;
  bool started_ = false;
  bool restart_requested_ = false;

  mutable std::mutex connection_mutex_;
  std::optional<ConnectionPair> connection_;
  std::atomic<std::uint64_t> generation_counter_{0};

  // The cloud queries and their credential cache (the client's token cache).
  std::unique_ptr<cloud::AgentCloud> cloud_;
  mutable std::mutex upload_limits_mutex_;
  records::AgentUploadLimits upload_limits_;

  mutable std::mutex pending_mutex_;
  std::map<records::PendingApprovalKey, records::PendingApproval> pending_;

  mutable std::mutex notes_mutex_;
  std::map<std::string, std::pair<std::uint64_t, rpc::RequestId>> request_notes_;

  // The thread book: attach state and per-thread turn state.
  mutable std::mutex book_mutex_;
  std::optional<std::uint64_t> book_generation_;
  std::set<std::string> attached_;
  std::map<std::string, ThreadEntry, std::less<>> threads_;
  std::set<std::string> plan_threads_;

  friend boost::asio::awaitable<void> core_supervisor(std::shared_ptr<CoreClient> client);
};

// Keeps the core alive: launches it, restarts it after unexpected exits, ends on a stop.
boost::asio::awaitable<void> core_supervisor(std::shared_ptr<CoreClient> client);

// One life of the core: start, handshake, serve its messages, report how it ended.
boost::asio::awaitable<CoreRunOutcome> spawn_core_process(std::shared_ptr<CoreClient> client,
                                                          kestrov_kernel::WatchReceiver<bool> stop,
                                                          std::uint32_t restarts);

// Completes once the stop flag is true or its sender is gone.
boost::asio::awaitable<void> wait_for_stop(kestrov_kernel::WatchReceiver<bool> stop);

}  // namespace kestrov_ide_engine::core
