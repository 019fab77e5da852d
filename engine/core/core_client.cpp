#include "engine/core/core_client.h"
#include "engine/core/on_strand.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "engine/api/rpc_engine_error.h"
#include "engine/app_tools/app_tool_specs.h"
#include "engine/binary/child_env.h"
#include "engine/core/orphan_cores.h"
#include "kernel/async/race.h"
#include "kernel/async/task.h"
#include "kernel/async/thread_check.h"

namespace kestrov_ide_engine::core {

using api::CoreStatus;
using api::EngineError;
using kestrov_kernel::check_on_strand;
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
      strand_(boost::asio::make_strand(executor_)),
      options_(std::move(options)),
      mapping_(std::move(mapping)),
      launcher_(spawn_core_process),
      events_(EVENT_CAPACITY),
      supervisor_(strand_, events_),
      book_(strand_),
      pending_(strand_),
      cloud_(executor_, options_, supervisor_.watch_status()) {}

CoreClient::~CoreClient() = default;

void CoreClient::start() {
  boost::asio::dispatch(strand_, [self = shared_from_this()] { self->start_here(); });
}

void CoreClient::start_here() {
  check_on_strand(strand_);
  if (!supervisor_.start()) return;
  // Runs until the client stops; stop() ends it through the stop flag, not through a handle.
  kestrov_kernel::spawn(strand_, core_supervisor(shared_from_this())).detach();
}

boost::asio::awaitable<void> CoreClient::stop() {
  auto watcher = supervisor_.watch_status();
  co_await on_strand(strand_, [&] { supervisor_.request_stop(); });
  boost::asio::steady_timer deadline(co_await boost::asio::this_coro::executor);
  deadline.expires_after(options_.stop_return_wait);
  for (;;) {
    if (!co_await on_strand(strand_, [&] { return supervisor_.started(); })) co_return;
    auto outcome = co_await kestrov_kernel::either(
        watcher.changed(), deadline.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable)));
    if (outcome.index() == 1) co_return;
    if (!std::get<0>(outcome)) co_return;  // the status can no longer change
  }
}

boost::asio::awaitable<std::expected<CoreStatus::Running, EngineError>>
CoreClient::ensure_running() {
  auto watcher = supervisor_.watch_status();
  co_await on_strand(strand_, [&] { start_here(); });
  for (;;) {
    CoreStatus current = watcher.get_and_update();
    if (const auto* running = current.get_if<CoreStatus::Running>()) co_return *running;
    if (const auto* failed = current.get_if<CoreStatus::Failed>()) {
      co_return std::unexpected(EngineError::message(failed->message));
    }
    if (current.get_if<CoreStatus::NotRunning>() && supervisor_.stop_requested()) {
      co_return std::unexpected(EngineError::message("the core was stopped"));
    }
    auto changed = co_await watcher.changed();
    if (!changed) co_return std::unexpected(EngineError::message("the core is gone"));
  }
}

boost::asio::awaitable<std::expected<CoreStatus::Running, EngineError>> CoreClient::restart() {
  co_await stop();
  co_return co_await ensure_running();
}

boost::asio::awaitable<std::expected<CoreClient::ConnectionPair, EngineError>>
CoreClient::connection() {
  auto running = co_await ensure_running();
  if (!running) co_return std::unexpected(std::move(running.error()));
  auto current = co_await on_strand(strand_, [&] { return supervisor_.current(); });
  if (!current) co_return std::unexpected(EngineError::message("the core is restarting"));
  co_return std::move(*current);
}

CoreClient::Result<Json> CoreClient::request(std::string method, Json params) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  co_return co_await typed_request(connection->first, std::move(method), std::move(params));
}

void CoreClient::reset_after_exit() {
  check_on_strand(strand_);
  supervisor_.release().reset();
  pending_.forget_tool_calls();
  for (auto& [key, record] : pending_.take_all()) {
    send_event(api::EngineEvent(
        api::EngineEvent::RequestResolved{record.thread_id, key.request_id, key.generation}));
  }
  book_.forget_attachments();
}

void CoreClient::set_thread_mode(std::string_view thread_id, records::SessionMode mode) {
  boost::asio::dispatch(strand_, [self = shared_from_this(), thread_id = std::string(thread_id),
                                  mode] { self->book_.set_mode(thread_id, mode); });
}

boost::asio::awaitable<bool> CoreClient::is_attached(std::string thread_id,
                                                     std::uint64_t generation) {
  co_return co_await on_strand(strand_, [&] { return book_.is_attached(thread_id, generation); });
}

boost::asio::awaitable<std::size_t> CoreClient::pending_request_count() {
  co_return co_await on_strand(strand_, [&] { return pending_.size(); });
}

CoreClient::Result<Json> CoreClient::typed_request(const Connection& connection, std::string method,
                                                   Json params) {
  auto answer =
      co_await connection->request(std::move(method), std::move(params), options_.request_timeout);
  if (!answer) co_return std::unexpected(api::rpc_error_into_engine_error(answer.error()));
  co_return std::move(*answer);
}

}  // namespace kestrov_ide_engine::core
