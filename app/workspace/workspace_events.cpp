#include <chrono>
#include <utility>

#include "app/workspace/events/follow_rule.h"
#include "app/workspace/events/remote_view.h"
#include "app/workspace/workspace.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"

// How an engine event reaches the window's state: the stages run in one fixed order, so
// the side bookkeeping sees the event before the timeline does, and the view follows last.
namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineEvent;
using namespace std::chrono_literals;

// Streamed text arrives many times a second: one follow-up per burst, this long after its
// first delta, does the scroll and the redraw.
constexpr auto FOLLOW_DELAY = 32ms;

bool is_streamed(const EngineEvent& event) {
  return event.get_if<EngineEvent::TextDelta>() || event.get_if<EngineEvent::ReasoningDelta>() ||
         event.get_if<EngineEvent::CommandOutputDelta>();
}

bool list_near_end(const toolkit::ListState& list) {
  return events::near_end(list.max_scroll_offset(), list.scroll_offset());
}

// At most one follow-up at a time: later deltas of the burst only mark the bottom.
void start_follow(Workspace& ws, Workspace::Cx& cx) {
  if (ws.follow_pending_) return;
  ws.follow_pending_ = true;
  ws.follow_timer_ = cx.spawn([](toolkit::WeakEntity<Workspace> self,
                                 toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    co_await acx.timer(FOLLOW_DELAY);
    (void)self.update(acx, [](Workspace& ws, Workspace::Cx& wcx) { ws.follow_engine_event(wcx); });
  });
}

}  // namespace

void Workspace::handle_engine_event(EngineEvent event, Cx& cx) {
  note_turn_event(event);
  note_session_event(event, cx);
  // State pass: kinds that only change the window's bookkeeping end here.
  if (const auto* status = event.get_if<EngineEvent::CoreStatus>()) {
    apply_core_status(status->status, cx);
    return;
  }
  if (const auto* changed = event.get_if<EngineEvent::ThreadIdChanged>()) {
    rekey_thread(changed->thread_id, changed->new_thread_id, cx);
    if (auto it = sessions_.find(changed->new_thread_id); it != sessions_.end())
      it->second.timeline.apply_event(event);
    ++timeline_generation_;
    cx.notify();
    return;
  }
  if (const auto* link = event.get_if<EngineEvent::RemoteControlStatus>()) {
    if (auto view = events::remote_view_for(link->status)) {
      std::optional<std::string> environment_id = link->environment_id;
      if (environment_id && environment_id->empty()) environment_id.reset();
      set_remote_state(*view, std::move(environment_id), cx);
    }
    return;
  }
  if (const auto* sign_in = event.get_if<EngineEvent::SignInStatus>()) {
    apply_sign_in_status(*sign_in, cx);
    return;
  }
  if (const auto* address = event.get_if<EngineEvent::SignInUrl>()) {
    open_sign_in_address(address->url, cx);
    return;
  }
  if (event.get_if<EngineEvent::ThreadStarted>()) return;
  if (const auto* goal = event.get_if<EngineEvent::GoalChanged>()) {
    if (goal->goal) {
      goals_[goal->thread_id] = *goal->goal;
    } else {
      goals_.erase(goal->thread_id);
      // The goal being edited is gone: its editor closes.
      if (goal_edit_session_ == goal->thread_id) goal_edit_session_.reset();
    }
    cx.notify();
  }
  if (const auto* denied = event.get_if<EngineEvent::GuardDenied>()) {
    note_guard_denial(denied->denial, cx);
    return;
  }
  if (const auto* started = event.get_if<EngineEvent::TurnStarted>())
    core_turn_sessions_.insert(started->thread_id);
  if (const auto* ended = event.get_if<EngineEvent::TurnCompleted>()) {
    core_turn_sessions_.erase(ended->thread_id);
    account_steps_after_turn(*ended, cx);
  }
  if (const auto* notice = event.get_if<EngineEvent::Notice>(); notice && notice->level == 2)
    note_sign_in_error(notice->thread_id, notice->text, cx);

  // Timeline stage.
  if (const auto* notice = event.get_if<EngineEvent::Notice>(); notice && !notice->thread_id) {
    show_notice(notice->level, notice->text, cx);
    return;
  }
  const std::optional<std::string_view> thread_view = event.thread_id();
  if (!thread_view) return;
  const std::string thread(*thread_view);
  bool applied = false;
  if (auto it = sessions_.find(thread); it != sessions_.end())
    applied = it->second.timeline.apply_event(event);
  // The session is free once its turn ended: its run slot too, and its next prompt goes.
  if (event.get_if<EngineEvent::TurnCompleted>()) end_session_turn(thread, cx);
  // Nothing below runs for an event the timeline did not take.
  if (!applied) return;
  ++timeline_generation_;

  // View following.
  const bool streamed = is_streamed(event);
  if (current_session_ == thread) {
    if (streamed) {
      if (list_near_end(timeline_list_)) stick_to_bottom_ = true;
      start_follow(*this, cx);
      return;
    }
    follow_timer_ = {};
    follow_pending_ = false;
    stick_to_bottom_ = false;
    if (list_near_end(timeline_list_)) timeline_list_.scroll_to_end();
    cx.notify();
    return;
  }
  if (secondary_session_ == thread) {
    secondary_list_.scroll_to_end();
    if (!streamed) {
      cx.notify();
      return;
    }
    start_follow(*this, cx);
  }
}

void Workspace::follow_engine_event(Cx& cx) {
  // This run is the pending follow-up; the handle stays until the next one replaces it.
  follow_pending_ = false;
  const bool stick = std::exchange(stick_to_bottom_, false);
  if (stick && list_near_end(timeline_list_)) timeline_list_.scroll_to_end();
  cx.notify();
}

}  // namespace kestrov_ide::workspace
