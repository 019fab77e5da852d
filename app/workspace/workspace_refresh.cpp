#include <chrono>
#include <string>
#include <utility>

#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "engine/protocol/models.h"
#include "toolkit/app/app.h"
#include "toolkit/window/platform.h"

// Small pieces of background work that many handlers start, and the teardown of what the
// link to another computer brought.
namespace kestrov_ide::workspace {
namespace {

using namespace std::chrono_literals;

// How long an element shows that its text was copied.
constexpr auto COPIED_MARK_TIME = 2s;

}  // namespace

kestrov_kernel::Task<void> Workspace::spawn_core_refresh(Cx& cx) {
  return cx.spawn([core = core_](toolkit::WeakEntity<Workspace> self,
                                 toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    if (!core) co_return;
    // A failed start shows through the core's own state. A core that something else started
    // meanwhile sends no new state, so the window takes the core's state as it is now.
    (void)co_await core->ensure_running();
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      ws.core_status_ = core->status();
      cx.notify();
    });
  });
}

bool Workspace::end_remote_link() {
  if (!std::exchange(remote_link_up_, false)) return false;
  // What lived on the other computer goes with the link.
  for (const std::string& key : std::exchange(remote_sessions_, {})) sessions_.erase(key);
  session_list_.clear();
  pending_session_.reset();
  current_session_.reset();
  model_catalogues_.erase(kestrov_ide_engine::api::EngineKind::Core);
  return true;
}

std::optional<kestrov_kernel::Task<void>> Workspace::refresh_remote_computers(Cx&) {
  // Signed out there is no list to ask for. Signed in, the list comes with the remote
  // computers page.
  return std::nullopt;
}

kestrov_kernel::Task<void> Workspace::copy_with_mark(std::string key, std::string text, Cx& cx) {
  cx.app().platform().write_clipboard_text(text);
  const CopiedMark mark{std::move(key), cx.app().now()};
  copied_mark_ = mark;
  cx.notify();
  return cx.spawn([mark](toolkit::WeakEntity<Workspace> self,
                         toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    co_await acx.timer(COPIED_MARK_TIME);
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      // A newer copy keeps its own mark.
      if (ws.copied_mark_ != mark) return;
      ws.copied_mark_.reset();
      cx.notify();
    });
  });
}

void Workspace::schedule_window_refresh(Cx& cx) {
  // Only editors show files from disk; without one open nothing on screen is stale.
  if (open_files_.empty()) return;
  cx.notify();
}

}  // namespace kestrov_ide::workspace
