// Stopping a running turn: the interrupt goes to the engine of the session's kind.
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;

namespace {

constexpr std::string_view LOG = "kestrov_ide::workspace";
constexpr std::uint8_t NOTICE_ERROR = 2;

std::string turn_stop_failed_notice(std::string_view error) {
  return fmt::format(
      fmt::runtime(kestrov_kernel::tr("Không dừng được lượt: {}", "Could not stop the turn: {}")),
      error);
}

}  // namespace

void Workspace::interrupt_turn(const std::string& thread_id, const std::string& turn_id, Cx& cx) {
  cx.spawn([engine = engine_for(session_engine_kind(thread_id)), thread_id, turn_id](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      auto stopped = co_await engine->interrupt_turn(thread_id, turn_id);
      if (stopped) co_return;
      // No client serves the session's kind: no turn of it runs to be stopped.
      if (stopped.error().is<api::EngineError::NotAvailable>()) {
        kestrov_kernel::log::info(LOG, "nothing stopped: {}", stopped.error().text());
        co_return;
      }
      // The turn goes on running: the user must know the stop did not take.
      (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
        ws.show_notice(NOTICE_ERROR, turn_stop_failed_notice(stopped.error().text()), cx);
      });
    }).detach();
}

}  // namespace kestrov_ide::workspace
