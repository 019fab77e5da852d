#include <string>
#include <utility>

#include "app/workspace/local_stores.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"

// The local core's own events: its state, the ready follow-ups, the re-keying of a session
// the core gave a new id, and what happens to the turns of a core that went away.
namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::CoreStatus;
using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::TurnOutcome;
using kestrov_kernel::tr;

constexpr std::string_view CORE_EVENTS_LOG = "kestrov_ide::workspace";

bool is_running(const std::optional<CoreStatus>& status) {
  return status && status->get_if<CoreStatus::Running>() != nullptr;
}

// Remove under the old key; what was there lands under the new key, replacing its value.
template <class Map>
void move_key(Map& map, const std::string& old_id, const std::string& new_id) {
  auto node = map.extract(old_id);
  if (node.empty()) return;
  node.key() = new_id;
  map.erase(new_id);
  map.insert(std::move(node));
}

}  // namespace

void Workspace::start_core_event_listener(Cx& cx) {
  if (!core_) return;
  core_event_listener_ = cx.spawn([events = core_->subscribe()](
                                      toolkit::WeakEntity<Workspace> self,
                                      toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    for (;;) {
      auto event = co_await events.recv();
      if (!event) {
        if (std::holds_alternative<kestrov_kernel::Closed>(event.error())) co_return;
        // Events were lost: the next ones still apply, and a turn whose end was lost is
        // asked for.
        kestrov_kernel::log::warn(CORE_EVENTS_LOG, "the window missed some of the core's events");
        if (!self.update(acx,
                         [](Workspace& ws, Cx& cx) { ws.recheck_turns_after_missed_events(cx); }))
          co_return;
        continue;
      }
      auto handled = self.update(
          acx, [&](Workspace& ws, Cx& cx) { ws.handle_engine_event(std::move(*event), cx); });
      if (!handled) co_return;
    }
  });
}

void Workspace::apply_core_status(const CoreStatus& status, Cx& cx) {
  const bool was_running = is_running(core_status_);
  core_status_ = status;
  const bool running = is_running(core_status_);
  if (running && !was_running) run_core_ready_steps(cx);
  if (!running) {
    // The panel's link went with the core.
    forget_remote_control_link(cx);
    end_turns_of_lost_core(cx);
  }
  cx.notify();
}

void Workspace::run_core_ready_steps(Cx& cx) {
  ++core_ready_runs_;
  refresh_after_core_ready(cx);
  read_sign_in_and_remote_control_when_ready(cx);
}

void Workspace::end_turns_of_lost_core(Cx& cx) {
  // No turn of the lost core will end by itself: their run slots are free now.
  session_runs_.finish_all();
  if (core_turn_sessions_.empty()) return;
  const std::string text(tr("Lõi cục bộ đã dừng giữa lượt; lượt đó đã bị ngắt.",
                            "The local core stopped during a turn; the turn was interrupted."));
  for (const std::string& key : std::exchange(core_turn_sessions_, {})) {
    auto it = sessions_.find(key);
    if (it == sessions_.end()) continue;
    const auto& turn = it->second.timeline.running_turn();
    if (!turn) continue;
    // The core sends no end for a turn it did not live to finish.
    it->second.timeline.apply_event(EngineEvent(EngineEvent::TurnCompleted{
        .thread_id = key, .turn_id = *turn, .error = text, .outcome = TurnOutcome::Interrupted}));
    it->second.in_flight.reset();
    ++timeline_generation_;
  }
  show_notice(1, text, cx);
}

void Workspace::rekey_thread(const std::string& old_id, const std::string& new_id, Cx&) {
  if (old_id == new_id) return;
  move_key(goals_, old_id, new_id);
  rekey_subagent_rows(old_id, new_id);
  if (goal_edit_session_ == old_id) goal_edit_session_ = new_id;
  for (guard::GuardCard& card : guard_denials_)
    if (card.denial.thread_id == old_id) card.denial.thread_id = new_id;
  if (auto node = sessions_.extract(old_id); !node.empty()) {
    node.mapped().key = new_id;
    node.key() = new_id;
    sessions_.erase(new_id);
    sessions_.insert(std::move(node));
  }
  move_key(attention_marks_, old_id, new_id);
  // Its queued prompts and its run slot follow it.
  send_queue_.rekey(old_id, new_id);
  store_session_queue_rows(new_id);
  session_runs_.rekey(old_id, new_id);
  if (core_turn_sessions_.erase(old_id) != 0) core_turn_sessions_.insert(new_id);
  if (current_session_ == old_id) current_session_ = new_id;
  if (pending_session_ == old_id) pending_session_ = new_id;
  if (secondary_session_ == old_id) secondary_session_ = new_id;
  // The draft moves only while the draft journal is open; it is rewritten after each step.
  if (local_stores_ && local_stores_->drafts && local_stores_->drafts->journaled()) {
    auto& drafts = *local_stores_->drafts;
    if (auto draft = drafts.drafts().find(old_id); draft != drafts.drafts().end()) {
      const std::string text = draft->second;
      if (auto moved = drafts.set_draft(new_id, text); !moved)
        kestrov_kernel::log::warn(CORE_EVENTS_LOG, "the draft of {} did not move: {}", old_id,
                                  moved.error().text);
      (void)drafts.set_draft(old_id, "");
    }
  }
  if (ui_state_.move_session_prefs(old_id, new_id)) ui_state_.save();
}

}  // namespace kestrov_ide::workspace
