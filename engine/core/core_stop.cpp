#include "engine/core/core_stop.h"

#include "kernel/log.h"

namespace kestrov_ide_engine::core {

namespace asio = boost::asio;

asio::awaitable<void> stop_core_process(const CoreStopTimes& times, rpc::RpcConnection& connection,
                                        binary::AsyncChild& child) {
  connection.close(CORE_STOPPING);
  // Awaited into a variable: g++ 12 mis-compiles an await inside the condition.
  auto exited = co_await child.wait_for(times.grace());
  if (exited) co_return;
  kestrov_kernel::log::warn("kestrov_ide_engine::core",
                            "the core did not exit after its input closed; killing it");
  child.kill();
  co_await child.wait_for(times.kill_wait);
}

asio::awaitable<void> kill_core_process(binary::AsyncChild& child,
                                        std::chrono::steady_clock::duration wait) {
  child.kill();
  co_await child.wait_for(wait);
}

}  // namespace kestrov_ide_engine::core
