// The timer that moves relative time stamps on ("5 minutes ago") while nothing else redraws
// the window.
#include <chrono>

#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;

// The smallest step of a relative time is a minute; a label lags at most this long.
constexpr auto STAMP_REFRESH_PERIOD = 30s;

boost::asio::awaitable<void> run_stamp_refresh(toolkit::WeakEntity<Workspace> self,
                                               toolkit::AsyncApp acx) {
  for (;;) {
    co_await acx.timer(STAMP_REFRESH_PERIOD);
    auto ticked =
        self.update(acx, [](Workspace& ws, Workspace::Cx& wcx) { ws.stamp_refresh_tick(wcx); });
    // The window is gone.
    if (!ticked) co_return;
  }
}

}  // namespace

void Workspace::ensure_stamp_refresh(Cx& cx) {
  if (stamp_refresh_task_.valid()) return;
  stamp_refresh_task_ = cx.spawn(run_stamp_refresh);
}

void Workspace::stamp_refresh_tick(Cx& cx) {
  if (!current_session_) return;
  const auto state = sessions_.find(*current_session_);
  if (state == sessions_.end() || state->second.timeline.stamps().empty()) return;
  cx.notify();
}

}  // namespace kestrov_ide::workspace
