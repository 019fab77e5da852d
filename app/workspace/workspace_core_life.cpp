// The user's restart and stop of the local core. Each task only awaits the core client and
// drops what it answers: the core's new state reaches the window through its status watch.
#include <boost/asio/awaitable.hpp>

#include "app/workspace/workspace.h"
#include "app/workspace/workspace_actions.h"
#include "engine/core/core_client.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

void Workspace::restart_core(Cx& cx) {
  if (!core_) return;
  // The start follows the stop even when the stop gave up waiting after its 1.2 s.
  cx.spawn([core = core_](toolkit::WeakEntity<Workspace>,
                          toolkit::AsyncApp) -> boost::asio::awaitable<void> {
      (void)co_await core->restart();
    }).detach();
}

void Workspace::stop_core(Cx& cx) {
  if (!core_) return;
  cx.spawn([core = core_](toolkit::WeakEntity<Workspace>,
                          toolkit::AsyncApp) -> boost::asio::awaitable<void> {
      co_await core->stop();
    }).detach();
}

template <>
void Workspace::on_root_action(const RestartCore&, toolkit::Window&, Cx& cx) {
  restart_core(cx);
}

template <>
void Workspace::on_root_action(const StopCore&, toolkit::Window&, Cx& cx) {
  stop_core(cx);
}

}  // namespace kestrov_ide::workspace
