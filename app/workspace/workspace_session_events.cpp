// What engine events change in the window's session lists: a started session joins the
// list of its folder, a renamed one shows its new title, one the engine re-keyed keeps its
// place under the new id, and the list marks the sessions at work.
#include <algorithm>

#include "app/workspace/workspace.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using api::EngineEvent;
using api::EngineKind;
using kestrov_ide::sessions::SessionSummary;

namespace {

// The first entry of `list` under `id`, or null.
SessionSummary* find_entry(std::vector<SessionSummary>& list, const std::string& id) {
  auto found = std::ranges::find(list, id, &SessionSummary::id);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

void Workspace::apply_session_title(const std::string& thread_id, const std::string& title,
                                    Cx& cx) {
  if (SessionSummary* entry = find_entry(session_list_, thread_id)) {
    entry->title = title;
    cx.notify();
  }
}

void Workspace::note_session_event(const EngineEvent& event, Cx& cx) {
  note_subagent_event(event, cx);
  if (const auto* started = event.get_if<EngineEvent::ThreadStarted>()) {
    const auto& thread = started->thread;
    // Only cores announce the threads they start.
    const EngineKind kind = EngineKind::Core;
    session_kinds_[thread.id] = kind;
    if (kind != engine_kind_) return;
    // A core session joins the list only when it runs in the folder the list shows.
    const bool has_folder = thread.cwd && !thread.cwd->empty();
    const std::optional<std::string> shown = current_folder_text();
    if (has_folder ? shown != thread.cwd : shown.has_value()) return;
    if (find_entry(session_list_, thread.id)) return;
    session_list_.insert(
        session_list_.begin(),
        SessionSummary{thread.id, kind, thread.title, thread.cwd, thread.model, thread.updated_at});
    if (thread.active) active_sessions_.insert(thread.id);
    cx.notify();
    return;
  }
  if (const auto* activity = event.get_if<EngineEvent::ThreadActivity>()) {
    if (!find_entry(session_list_, activity->thread_id)) return;
    if (activity->active) {
      active_sessions_.insert(activity->thread_id);
    } else {
      active_sessions_.erase(activity->thread_id);
    }
    cx.notify();
    return;
  }
  if (const auto* named = event.get_if<EngineEvent::ThreadNameChanged>()) {
    apply_session_title(named->thread_id, std::string(kestrov_kernel::trim_unicode(named->name)),
                        cx);
    return;
  }
  if (const auto* changed = event.get_if<EngineEvent::ThreadIdChanged>()) {
    const std::string& old_id = changed->thread_id;
    const std::string& new_id = changed->new_thread_id;
    if (old_id == new_id) return;
    if (SessionSummary* entry = find_entry(session_list_, old_id)) entry->id = new_id;
    for (SessionListState& group : session_groups_) {
      if (SessionSummary* member = find_entry(group.sessions, old_id)) member->id = new_id;
    }
    if (auto kind = session_kinds_.extract(old_id); !kind.empty()) {
      kind.key() = new_id;
      session_kinds_.erase(new_id);
      session_kinds_.insert(std::move(kind));
    }
    if (active_sessions_.erase(old_id) != 0) active_sessions_.insert(new_id);
    if (fresh_session_ids_.erase(old_id) != 0) fresh_session_ids_.insert(new_id);
    return;
  }
}

}  // namespace kestrov_ide::workspace
