#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <limits>

#include "engine/core/core_supervisor.h"

#include "engine/core/core_client.h"
#include "engine/core/core_log.h"
#include "engine/core/random_race.h"
#include "kernel/async/thread_check.h"

namespace kestrov_ide_engine::core {

using api::CoreFailureKind;
using api::CoreStatus;
using Clock = std::chrono::steady_clock;
using kestrov_kernel::check_on_strand;

CoreSupervisor::CoreSupervisor(CoreStrand strand,
                               kestrov_kernel::Broadcast<api::EngineEvent> events)
    : strand_(std::move(strand)),
      events_(std::move(events)),
      status_(CoreStatus(CoreStatus::NotRunning{})),
      stop_flag_(false) {}

void CoreSupervisor::set_status(CoreStatus status) {
  status_.send(status);
  events_.send(api::EngineEvent(api::EngineEvent::CoreStatus{std::move(status)}));
}

bool CoreSupervisor::start() {
  check_on_strand(strand_);
  bool was_stopping = false;
  stop_flag_.send_modify([&](bool& flag) {
    was_stopping = flag;
    flag = false;
  });
  if (started_) {
    if (was_stopping) restart_requested_ = true;
    return false;
  }
  started_ = true;
  restart_requested_ = false;
  set_status(CoreStatus(CoreStatus::Starting{}));
  return true;
}

void CoreSupervisor::request_stop() {
  check_on_strand(strand_);
  stop_flag_.send(true);
}

bool CoreSupervisor::started() const {
  check_on_strand(strand_);
  return started_;
}

bool CoreSupervisor::finish(CoreStatus final_status) {
  check_on_strand(strand_);
  if (restart_requested_) {
    restart_requested_ = false;
    return false;
  }
  started_ = false;
  set_status(std::move(final_status));
  return true;
}

void CoreSupervisor::clear_restart_request() {
  check_on_strand(strand_);
  restart_requested_ = false;
}

std::uint64_t CoreSupervisor::install(Connection connection) {
  check_on_strand(strand_);
  connection_ = ConnectionPair(std::move(connection), ++generation_);
  return generation_;
}

std::optional<CoreSupervisor::ConnectionPair> CoreSupervisor::release() {
  check_on_strand(strand_);
  return std::exchange(connection_, std::nullopt);
}

std::optional<CoreSupervisor::ConnectionPair> CoreSupervisor::current() const {
  check_on_strand(strand_);
  return connection_;
}

std::optional<RestartDelay> core_restart_delay(std::deque<Clock::time_point>& exits,
                                               Clock::time_point now, const CoreOptions& options) {
  while (!exits.empty()) {
    auto elapsed = exits.front() > now ? Clock::duration::zero() : now - exits.front();
    if (elapsed < options.restart_window) break;
    exits.pop_front();
  }
  exits.push_back(now);
  auto count = std::min<std::uint64_t>(exits.size(), std::numeric_limits<std::uint32_t>::max());
  auto n = static_cast<std::uint32_t>(count);
  if (n > options.restart_limit) return std::nullopt;
  std::uint64_t factor =
      n - 1 < 32 ? (std::uint64_t{1} << (n - 1)) : std::numeric_limits<std::uint32_t>::max();
  auto base = options.restart_base_delay.count();
  Clock::duration delay = options.restart_delay_cap;
  if (base >= 0 &&
      (base == 0 ||
       static_cast<std::uint64_t>(base) <=
           static_cast<std::uint64_t>(std::numeric_limits<Clock::rep>::max()) / factor)) {
    delay = std::min(Clock::duration(base * static_cast<Clock::rep>(factor)),
                     options.restart_delay_cap);
  }
  return RestartDelay{n, delay};
}

std::string crash_loop_message(const CoreOptions& options, std::string_view last_exit) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(options.restart_window).count();
  auto minutes = (seconds + 59) / 60;
  return fmt::format("the core stopped {} times within {} min, last: {}",
                     std::uint64_t{options.restart_limit} + 1, minutes, last_exit);
}

boost::asio::awaitable<void> wait_for_stop(kestrov_kernel::WatchReceiver<bool> stop) {
  for (;;) {
    if (stop.get()) co_return;
    auto changed = co_await stop.changed();
    if (!changed) co_return;
  }
}

namespace {

// True when the delay ran out, false when a stop came first.
boost::asio::awaitable<bool> restart_wait_race(Clock::duration delay,
                                               kestrov_kernel::WatchReceiver<bool> stop) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
  timer.expires_after(delay);
  auto slept = timer.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
  auto outcome = co_await race_from_random_start(std::move(slept), wait_for_stop(std::move(stop)));
  co_return outcome.chosen == 0;
}

}  // namespace

boost::asio::awaitable<void> core_supervisor(std::shared_ptr<CoreClient> client) {
  CoreSupervisor& supervisor = client->supervisor();
  auto stop = supervisor.watch_stop();
  std::uint32_t restarts = 0;
  std::deque<Clock::time_point> exits;
  const CoreOptions& options = client->options();
  for (;;) {
    check_on_strand(client->strand());
    supervisor.set_status(CoreStatus(CoreStatus::Starting{}));
    CoreRunOutcome outcome = co_await client->launcher_(client, stop, restarts);
    client->reset_after_exit();

    std::optional<CoreStatus> final_status;
    if (std::holds_alternative<CoreRunOutcome::Stopped>(outcome.value)) {
      final_status = CoreStatus(CoreStatus::NotRunning{});
    } else if (const auto* failed = std::get_if<CoreRunOutcome::Failed>(&outcome.value)) {
      kestrov_kernel::log::error(CORE_LOG_TARGET, "core unavailable ({}): {}",
                                 api::core_failure_kind_name(failed->kind), failed->message);
      final_status = CoreStatus(CoreStatus::Failed{failed->kind, failed->message});
    } else {
      const auto& exited = std::get<CoreRunOutcome::Exited>(outcome.value);
      if (stop.get()) {
        final_status = CoreStatus(CoreStatus::NotRunning{});
      } else {
        kestrov_kernel::log::warn(CORE_LOG_TARGET, "core exited unexpectedly: {}", exited.text);
        auto delay = core_restart_delay(exits, Clock::now(), options);
        if (!delay) {
          final_status = CoreStatus(CoreStatus::Failed{CoreFailureKind::CrashLoop,
                                                       crash_loop_message(options, exited.text)});
        } else {
          supervisor.set_status(CoreStatus(CoreStatus::Restarting{
              exited.text, std::chrono::duration_cast<std::chrono::nanoseconds>(delay->delay),
              delay->exits}));
          if (co_await restart_wait_race(delay->delay, stop)) {
            ++restarts;
            continue;
          }
          final_status = CoreStatus(CoreStatus::NotRunning{});
        }
      }
    }

    if (supervisor.finish(std::move(*final_status))) co_return;
    exits.clear();
    restarts = 0;
  }
}

}  // namespace kestrov_ide_engine::core
