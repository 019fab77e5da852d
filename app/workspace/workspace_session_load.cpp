// Opening a session whose thread the window does not hold yet: the engine that serves it
// loads the thread with the permissions of the session's mode, and the result step caches
// it. A switch away meanwhile does not cancel the load; the result decides what applies.
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "app/workspace/agent_mode.h"
#include "app/workspace/sessions/session_operation_texts.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "engine/records/session_mode.h"
#include "engine/records/thread_params.h"
#include "engine/records/thread_records.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::records::ThreadOptions;

void Workspace::load_session(const std::string& key, EngineKind kind, Cx& cx) {
  // Only a core session on this computer keeps its own mode; any other loads in auto.
  const settings::SessionMode mode = restored_session_mode(ui_state_, key, kind, remote_link_up_);
  if (current_session_ && *current_session_ != key) start_session_handoff(*current_session_, cx);
  current_session_ = key;
  session_mode_ = mode;
  session_kinds_[key] = kind;
  cx.notify();
  // A session already loaded is shown from memory.
  if (sessions_.contains(key)) return;
  loading_sessions_.insert(key);
  ThreadOptions options;
  options.sandbox = kestrov_ide_engine::records::sandbox_mode_for(mode);
  cx.spawn([engine = engine_for(kind), key, options = std::move(options)](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      ThreadAnswer loaded = co_await engine->load_thread(key, options);
      (void)self.update(
          acx, [&](Workspace& ws, Cx& wcx) { ws.on_session_loaded(std::move(loaded), key, wcx); });
    }).detach();
}

void Workspace::on_session_loaded(ThreadAnswer result, const std::string& key, Cx& cx) {
  loading_sessions_.erase(key);
  if (!result) {
    show_notice(2, sessions::session_load_failed_notice(result.error().text()), cx);
    return;
  }
  kestrov_ide_engine::records::LoadedThread& thread = *result;
  // A second load of the same session, or a turn started meanwhile, keeps what is there.
  if (!sessions_.contains(key)) {
    SessionState state(key);
    state.timeline = Timeline::from_turns(key, std::move(thread.turns));
    sessions_.emplace(key, std::move(state));
    ++timeline_generation_;
  }
  tracked_sessions_.insert(key);
  if (current_session_ == key) {
    const EngineKind kind = session_engine_kind(key);
    std::optional<std::string> title;
    if (!thread.summary.title.empty()) {
      title = thread.summary.title;
      apply_session_title(key, *title, cx);
    }
    std::optional<std::string> folder = thread.summary.cwd;
    if (!folder && kind != EngineKind::Chat) folder = current_folder_text();
    (void)session_tabs_.reconcile(key, kind, std::move(folder), std::move(title));
  }
  cx.notify();
}

}  // namespace kestrov_ide::workspace
