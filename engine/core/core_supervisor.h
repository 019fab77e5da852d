#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <boost/asio/awaitable.hpp>

#include "engine/api/core_status.h"
#include "engine/api/engine_event.h"
#include "engine/core/core_options.h"
#include "engine/core/core_strand.h"
#include "engine/rpc/rpc_connection.h"
#include "kernel/async/broadcast.h"
#include "kernel/async/watch.h"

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

// Completes once the stop flag is true or its sender is gone.
boost::asio::awaitable<void> wait_for_stop(kestrov_kernel::WatchReceiver<bool> stop);

// The life of the core: whether a supervisor runs, the status it publishes, the stop flag and
// the slot of the running core's connection with its generation. The status and the stop flag
// are watches, safe to read from any thread; everything else lives on the client's strand.
class CoreSupervisor {
 public:
  using Connection = std::shared_ptr<rpc::RpcConnection>;
  using ConnectionPair = std::pair<Connection, std::uint64_t>;

  // Status changes go out as events on `events` too.
  CoreSupervisor(CoreStrand strand, kestrov_kernel::Broadcast<api::EngineEvent> events);

  // --- From any thread ------------------------------------------------------------------
  api::CoreStatus status() const { return status_.get(); }
  kestrov_kernel::WatchReceiver<api::CoreStatus> watch_status() const {
    return status_.subscribe();
  }
  bool stop_requested() const { return stop_flag_.get(); }
  kestrov_kernel::WatchReceiver<bool> watch_stop() const { return stop_flag_.subscribe(); }
  void set_status(api::CoreStatus status);

  // --- On the strand ----------------------------------------------------------------------
  // Asks for the core to run: true when no supervisor runs and the caller has to start one.
  bool start();
  // Asks the running supervisor to stop the core.
  void request_stop();
  bool started() const;
  // Ends the supervision (true) or makes it start over when a start came during a stop.
  bool finish(api::CoreStatus final_status);
  void clear_restart_request();
  // The connection after a completed handshake: takes the next generation and fills the slot.
  std::uint64_t install(Connection connection);
  // Empties the slot; the connection goes with the returned value.
  std::optional<ConnectionPair> release();
  // The connection as it is now; none while no core runs.
  std::optional<ConnectionPair> current() const;

 private:
  const CoreStrand strand_;
  const kestrov_kernel::Broadcast<api::EngineEvent> events_;
  kestrov_kernel::Watch<api::CoreStatus> status_;
  kestrov_kernel::Watch<bool> stop_flag_;

  bool started_ = false;
  bool restart_requested_ = false;
  std::optional<ConnectionPair> connection_;
  std::uint64_t generation_ = 0;
};

}  // namespace kestrov_ide_engine::core
