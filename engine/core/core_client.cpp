#include "engine/core/core_client.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/api/rpc_engine_error.h"
#include "engine/app_tools/app_tool_specs.h"
#include "engine/binary/child_env.h"
#include "engine/cloud/agent_cloud.h"
#include "engine/core/orphan_cores.h"
#include "kernel/async/task.h"

namespace kestrov_ide_engine::core {

using api::CoreStatus;
using api::EngineError;
using kestrov_kernel::Json;

namespace {

constexpr std::size_t EVENT_CAPACITY = 4096;

}  // namespace

CoreOptions CoreOptions::defaults() {
  CoreOptions options;
  options.base_env = binary::child_env;
  options.clean_orphans = [] { stop_orphaned_cores(); };
  options.dynamic_tool_specs = app_tools::dynamic_tool_specs;
  return options;
}

std::shared_ptr<CoreClient> CoreClient::create(boost::asio::any_io_executor executor,
                                               CoreOptions options, CoreMessageMapping mapping) {
  return std::make_shared<CoreClient>(Key{}, std::move(executor), std::move(options),
                                      CoreMessageMapping::with_defaults(std::move(mapping)));
}

CoreClient::CoreClient(Key, boost::asio::any_io_executor executor, CoreOptions options,
                       CoreMessageMapping mapping)
    : executor_(std::move(executor)),
      options_(std::move(options)),
      mapping_(std::move(mapping)),
      launcher_(spawn_core_process),
      status_(CoreStatus(CoreStatus::NotRunning{})),
      stop_flag_(false),
      events_(EVENT_CAPACITY),
      cloud_(make_agent_cloud()) {}

CoreClient::~CoreClient() = default;

void CoreClient::set_status(CoreStatus status) {
  status_.send(status);
  events_.send(api::EngineEvent(api::EngineEvent::CoreStatus{std::move(status)}));
}

void CoreClient::start() {
  bool was_stopping = false;
  stop_flag_.send_modify([&](bool& flag) {
    was_stopping = flag;
    flag = false;
  });
  std::lock_guard lock(lifecycle_mutex_);
  if (started_) {
    if (was_stopping) restart_requested_ = true;
    return;
  }
  started_ = true;
  restart_requested_ = false;
  set_status(CoreStatus(CoreStatus::Starting{}));
  // Runs until the client stops; stop() ends it through the stop flag, not through a handle.
  kestrov_kernel::spawn(executor_, core_supervisor(shared_from_this())).detach();
}

bool CoreClient::finish_supervision(CoreStatus final_status) {
  std::lock_guard lock(lifecycle_mutex_);
  if (restart_requested_) {
    restart_requested_ = false;
    return false;
  }
  started_ = false;
  set_status(std::move(final_status));
  return true;
}

void CoreClient::clear_restart_request() {
  std::lock_guard lock(lifecycle_mutex_);
  restart_requested_ = false;
}

boost::asio::awaitable<void> CoreClient::stop() {
  using namespace boost::asio::experimental::awaitable_operators;
  auto watcher = status_.subscribe();
  stop_flag_.send(true);
  boost::asio::steady_timer deadline(co_await boost::asio::this_coro::executor);
  deadline.expires_after(options_.stop_return_wait);
  for (;;) {
    {
      std::lock_guard lock(lifecycle_mutex_);
      if (!started_) co_return;
    }
    auto outcome =
        co_await (watcher.changed() ||
                  deadline.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable)));
    if (outcome.index() == 1) co_return;
    if (!std::get<0>(outcome)) co_return;  // the status can no longer change
  }
}

boost::asio::awaitable<std::expected<CoreStatus::Running, std::string>>
CoreClient::ensure_running() {
  auto watcher = status_.subscribe();
  start();
  for (;;) {
    CoreStatus current = watcher.get_and_update();
    if (const auto* running = current.get_if<CoreStatus::Running>()) co_return *running;
    if (const auto* failed = current.get_if<CoreStatus::Failed>()) {
      co_return std::unexpected(failed->message);
    }
    if (current.get_if<CoreStatus::NotRunning>() && stop_flag_.get()) {
      co_return std::unexpected(std::string("the core was stopped"));
    }
    auto changed = co_await watcher.changed();
    if (!changed) co_return std::unexpected(std::string("the core is gone"));
  }
}

boost::asio::awaitable<std::expected<CoreStatus::Running, std::string>> CoreClient::restart() {
  co_await stop();
  co_return co_await ensure_running();
}

boost::asio::awaitable<std::expected<CoreClient::ConnectionPair, std::string>>
CoreClient::connection() {
  auto running = co_await ensure_running();
  if (!running) co_return std::unexpected(std::move(running.error()));
  std::lock_guard lock(connection_mutex_);
  if (!connection_) co_return std::unexpected(std::string("the core is restarting"));
  co_return *connection_;
}

std::optional<CoreClient::ConnectionPair> CoreClient::current_connection() const {
  std::lock_guard lock(connection_mutex_);
  return connection_;
}

CoreClient::Result<Json> CoreClient::request(std::string method, Json params) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  co_return co_await typed_request(connection->first, std::move(method), std::move(params));
}

CoreClient::Result<cli::CliOutput> CoreClient::run_core_cli(
    std::vector<std::string> args, std::chrono::steady_clock::duration limit) {
  CoreStatus current = status();
  const auto* running = current.get_if<CoreStatus::Running>();
  if (!running) co_return std::unexpected(EngineError::message("the core is not running"));
  const cli::CliCommand cli{running->program, options_.extra_env};
  co_return co_await cli::run_cli_process(cli, std::move(args), limit);
}

std::uint64_t CoreClient::install_connection(Connection connection) {
  std::uint64_t generation = generation_counter_.fetch_add(1) + 1;
  std::lock_guard lock(connection_mutex_);
  connection_ = ConnectionPair(std::move(connection), generation);
  return generation;
}

void CoreClient::reset_after_exit() {
  std::optional<ConnectionPair> released;
  {
    std::lock_guard lock(connection_mutex_);
    released = std::exchange(connection_, std::nullopt);
  }
  released.reset();
  {
    std::lock_guard lock(notes_mutex_);
    request_notes_.clear();
  }
  std::map<records::PendingApprovalKey, records::PendingApproval> withdrawn;
  {
    std::lock_guard lock(pending_mutex_);
    withdrawn.swap(pending_);
  }
  for (auto& [key, record] : withdrawn) {
    send_event(api::EngineEvent(
        api::EngineEvent::RequestResolved{record.thread_id, key.request_id, key.generation}));
  }
  std::lock_guard lock(book_mutex_);
  attached_.clear();
}

void CoreClient::remember_thread(const std::string& thread_id, std::uint64_t generation,
                                 records::SandboxMode sandbox, const std::string& model,
                                 const std::optional<std::string>& folder) {
  std::lock_guard lock(book_mutex_);
  if (book_generation_ != generation) {
    attached_.clear();
    book_generation_ = generation;
  }
  attached_.insert(thread_id);
  ThreadEntry& entry = threads_[thread_id];
  entry.sandbox = sandbox;
  entry.approval_policy = std::string(records::approval_policy_for(sandbox));
  if (!model.empty()) entry.model = model;
  if (folder && !folder->empty()) entry.folder = *folder;
}

ThreadLock CoreClient::thread_lock(const std::string& thread_id) {
  std::lock_guard lock(book_mutex_);
  return threads_[thread_id].lock;
}

void CoreClient::set_thread_mode(std::string_view thread_id, records::SessionMode mode) {
  std::lock_guard lock(book_mutex_);
  auto it = threads_.find(thread_id);
  if (it == threads_.end()) it = threads_.emplace(std::string(thread_id), ThreadEntry{}).first;
  it->second.mode = mode;
}

std::pair<records::SessionMode, std::optional<std::string>> CoreClient::thread_mode_and_folder(
    const std::string& thread_id) const {
  std::lock_guard lock(book_mutex_);
  auto it = threads_.find(thread_id);
  if (it == threads_.end()) return {records::SessionMode::Auto, std::nullopt};
  return {it->second.mode.value_or(records::SessionMode::Auto), it->second.folder};
}

bool CoreClient::is_attached(const std::string& thread_id, std::uint64_t generation) const {
  std::lock_guard lock(book_mutex_);
  return book_generation_ == generation && attached_.contains(thread_id);
}

std::size_t CoreClient::pending_request_count() const {
  std::lock_guard lock(pending_mutex_);
  return pending_.size();
}

std::optional<std::pair<std::uint64_t, rpc::RequestId>> CoreClient::take_request_note(
    const std::string& call_id) {
  std::lock_guard lock(notes_mutex_);
  auto it = request_notes_.find(call_id);
  if (it == request_notes_.end()) return std::nullopt;
  auto note = std::move(it->second);
  request_notes_.erase(it);
  return note;
}

CoreClient::Result<Json> CoreClient::typed_request(const Connection& connection, std::string method,
                                                   Json params) {
  auto answer =
      co_await connection->request(std::move(method), std::move(params), options_.request_timeout);
  if (!answer) co_return std::unexpected(api::rpc_error_into_engine_error(answer.error()));
  co_return std::move(*answer);
}

}  // namespace kestrov_ide_engine::core
