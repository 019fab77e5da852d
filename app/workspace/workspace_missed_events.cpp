// When the window missed some of the core's events, a turn's end may be among them: the
// session would show the turn running for ever and hold its run slot and its queue. The
// core is asked how each running turn stands, and an ended one ends here too.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "engine/records/thread_records.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::api::TurnOutcome;
namespace timeline = kestrov_ide_engine::timeline;

namespace {

// How `turn` ended in the loaded thread; none while it is still open. A turn the thread no
// longer lists counts as completed: the core holds no run of it.
std::optional<EngineEvent::TurnCompleted> ended_turn(
    const std::string& key, const std::string& turn,
    const kestrov_ide_engine::records::LoadedThread& loaded) {
  EngineEvent::TurnCompleted end{.thread_id = key, .turn_id = turn};
  auto found = std::find_if(loaded.turns.begin(), loaded.turns.end(),
                            [&](const timeline::TurnRecord& record) { return record.id == turn; });
  if (found == loaded.turns.end()) return end;
  switch (found->status) {
    case timeline::TURN_OPEN:
      return std::nullopt;
    case timeline::TURN_INTERRUPTED:
      end.outcome = TurnOutcome::Interrupted;
      break;
    case timeline::TURN_FAILED:
      end.outcome = TurnOutcome::Failed;
      break;
    default:
      break;
  }
  if (found->error) end.error = found->error->message;
  return end;
}

}  // namespace

void Workspace::recheck_turns_after_missed_events(Cx& cx) {
  auto engine = engine_for(EngineKind::Core);
  for (const std::string& key : core_turn_sessions_) {
    const SessionState* session = session_state(key);
    if (!session || !session->timeline.running_turn()) continue;
    cx.spawn([engine, key, turn = *session->timeline.running_turn()](
                 toolkit::WeakEntity<Workspace> self,
                 toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        auto loaded = co_await engine->load_thread(key, {});
        // A core that cannot tell leaves the turn as it is; its next event mends it.
        if (!loaded) co_return;
        (void)self.update(
            acx, [&](Workspace& ws, Cx& cx) { ws.apply_rechecked_turn(key, turn, *loaded, cx); });
      }).detach();
  }
}

void Workspace::apply_rechecked_turn(const std::string& key, const std::string& turn,
                                     const kestrov_ide_engine::records::LoadedThread& loaded,
                                     Cx& cx) {
  const SessionState* session = session_state(key);
  // Another event ended the turn meanwhile, or a new one runs.
  if (!session || session->timeline.running_turn() != turn) return;
  if (auto end = ended_turn(key, turn, loaded))
    handle_engine_event(EngineEvent(std::move(*end)), cx);
}

}  // namespace kestrov_ide::workspace
