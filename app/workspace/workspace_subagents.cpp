// The session header's rows of sub-agents: fed by the collaboration calls a session's agent
// makes and by what the followed threads report, redrawn once a second while work runs.
#include <algorithm>
#include <chrono>

#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineEvent;
using kestrov_ide_engine::api::TurnOutcome;
using namespace std::chrono_literals;

constexpr auto SUBAGENT_POLL_PERIOD = 1s;

// The row that follows `thread`, found through the session whose call named it; null when
// the thread is not followed.
subagents::SubagentRow* followed_row(Workspace& ws, const std::string& thread) {
  auto parent = ws.subagent_parents_.find(thread);
  if (parent == ws.subagent_parents_.end()) return nullptr;
  auto rows = ws.subagent_rows_.find(parent->second);
  if (rows == ws.subagent_rows_.end()) return nullptr;
  return subagents::find_thread_row(rows->second, thread);
}

// Whether something on screen ages by the second: a turn or a sub-agent at work in the
// current session.
bool refresh_wanted(const Workspace& ws) {
  if (ws.current_session_) {
    auto state = ws.sessions_.find(*ws.current_session_);
    if (state != ws.sessions_.end() && state->second.timeline.running_turn()) return true;
  }
  return ws.has_running_subagents();
}

}  // namespace

void Workspace::record_subagent(const std::string& key, const subagents::SubagentCall& call,
                                Cx& cx) {
  for (const std::string& receiver : call.receivers) subagent_parents_[receiver] = key;
  subagents::record_call(subagent_rows_[key], call, cx.app().now());
}

bool Workspace::has_running_subagents() const {
  if (!current_session_) return false;
  auto rows = subagent_rows_.find(*current_session_);
  return rows != subagent_rows_.end() && subagents::any_running(rows->second);
}

void Workspace::sync_subagent_poll(Cx& cx) {
  if (!refresh_wanted(*this)) {
    subagent_poll_ = {};
    return;
  }
  if (subagent_poll_.valid()) return;
  subagent_poll_ = cx.spawn([](toolkit::WeakEntity<Workspace> self,
                               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    for (;;) {
      co_await acx.timer(SUBAGENT_POLL_PERIOD);
      auto again = self.update(
          acx, [](Workspace& ws, Workspace::Cx& wcx) { return ws.subagent_poll_tick(wcx); });
      // The window is gone, or nothing is left to refresh.
      if (!again || !*again) co_return;
    }
  });
}

bool Workspace::subagent_poll_tick(Cx& cx) {
  if (!refresh_wanted(*this)) {
    subagent_poll_ = {};
    return false;
  }
  cx.notify();
  return true;
}

void Workspace::note_subagent_event(const EngineEvent& event, Cx& cx) {
  if (const auto* activity = event.get_if<EngineEvent::ThreadActivity>()) {
    if (auto* row = followed_row(*this, activity->thread_id)) {
      subagents::note_thread_activity(*row, activity->active, cx.app().now());
      cx.notify();
    }
    return;
  }
  if (event.get_if<EngineEvent::TurnStarted>()) {
    sync_subagent_poll(cx);
    return;
  }
  if (const auto* ended = event.get_if<EngineEvent::TurnCompleted>()) {
    if (auto* row = followed_row(*this, ended->thread_id)) {
      subagents::note_turn_end(*row, ended->outcome == TurnOutcome::Failed, cx.app().now());
      cx.notify();
    }
    return;
  }
  if (const auto* usage = event.get_if<EngineEvent::TokenUsageUpdated>()) {
    if (auto* row = followed_row(*this, usage->thread_id)) {
      row->tokens =
          static_cast<std::uint64_t>(std::max<std::int64_t>(usage->usage.total_tokens, 0));
      cx.notify();
    }
    return;
  }
  if (const auto* update = event.get_if<EngineEvent::ItemUpdated>()) {
    const auto* call =
        std::get_if<kestrov_ide_engine::timeline::TimelineItem::SubAgent>(&update->item.kind);
    if (!call) return;
    const auto optional_view = [](const std::optional<std::string>& text) {
      return text ? std::optional<std::string_view>(*text) : std::nullopt;
    };
    record_subagent(update->thread_id,
                    subagents::SubagentCall{
                        .item_id = update->item_id,
                        .tool = call->name,
                        .prompt = optional_view(call->prompt),
                        .model = optional_view(call->model),
                        .agent_path = optional_view(call->agent_path),
                        .receivers = call->agents,
                        .finished = subagents::call_finished(
                            static_cast<std::uint8_t>(call->status), update->completed),
                    },
                    cx);
    sync_subagent_poll(cx);
  }
}

void Workspace::rekey_subagent_rows(const std::string& old_id, const std::string& new_id) {
  auto node = subagent_rows_.extract(old_id);
  if (node.empty()) return;
  for (const subagents::SubagentRow& row : node.mapped()) {
    if (row.thread_id) subagent_parents_[*row.thread_id] = new_id;
  }
  node.key() = new_id;
  subagent_rows_.erase(new_id);
  subagent_rows_.insert(std::move(node));
}

}  // namespace kestrov_ide::workspace
