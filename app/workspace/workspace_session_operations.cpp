// Archiving, renaming and duplicating a session on its engine. Each operation runs in the
// background and its result step brings the window in line with the engine's answer; a
// failure leaves everything as it was and says why in the error notice.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "app/workspace/agent_mode.h"
#include "app/workspace/sessions/session_operation_texts.h"
#include "app/workspace/sign_in/friendly_core_error.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "engine/records/session_mode.h"
#include "engine/records/thread_params.h"
#include "engine/records/thread_records.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using kestrov_ide::sessions::SessionSummary;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::records::LoadedThread;
using kestrov_ide_engine::records::ThreadOptions;

namespace {

constexpr std::uint8_t NOTICE_INFO = 0;
constexpr std::uint8_t NOTICE_ERROR = 2;

void remove_listed(std::vector<SessionSummary>& list, const std::string& key) {
  std::erase_if(list, [&](const SessionSummary& s) { return s.id == key; });
}

const SessionSummary* find_listed(const std::vector<SessionSummary>& list, const std::string& key) {
  auto it =
      std::find_if(list.begin(), list.end(), [&](const SessionSummary& s) { return s.id == key; });
  return it == list.end() ? nullptr : &*it;
}

SessionSummary listed_summary(const LoadedThread& thread) {
  return SessionSummary{.id = thread.summary.id,
                        .engine = EngineKind::Core,
                        .title = thread.summary.title,
                        .cwd = thread.summary.cwd,
                        .model = thread.summary.model,
                        .updated_at = thread.summary.updated_at};
}

}  // namespace

void Workspace::archive_session_on_core(const std::string& key, EngineKind kind, Cx& cx) {
  std::string title = session_title(key).first;
  cx.spawn([engine = engine_for(kind), key, title = std::move(title), kind](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      EngineDone archived = co_await engine->archive_thread(key, true);
      (void)self.update(acx, [&](Workspace& ws, Cx& wcx) {
        ws.on_session_archived(std::move(archived), key, title, kind, wcx);
      });
    }).detach();
}

void Workspace::on_session_archived(EngineDone result, const std::string& key,
                                    const std::string& title, EngineKind, Cx& cx) {
  if (!result) {
    show_notice(NOTICE_ERROR, sign_in::friendly_core_error(result.error().text()), cx);
    return;
  }
  // The tab to show next is the desk's choice, not this step's.
  (void)session_tabs_.close_session(key);
  remove_listed(session_list_, key);
  for (SessionListState& group : session_groups_) remove_listed(group.sessions, key);
  ui_state_.session_modes.erase(key);
  ui_state_.remove_session_prefs(key);
  ui_state_.save();
  if (current_session_ == key) {
    current_session_.reset();
    session_mode_ = settings::SessionMode::Auto;
  }
  show_notice(NOTICE_INFO, sessions::archived_session_notice(title), cx);
}

void Workspace::rename_session_on_engine(const std::string& key, EngineKind kind, std::string title,
                                         Cx& cx) {
  title = std::string(kestrov_kernel::trim_unicode(title));
  // A blank title would leave the session nameless: nothing is sent.
  if (title.empty()) return;
  cx.spawn([engine = engine_for(kind), key, title = std::move(title)](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      EngineDone renamed = co_await engine->rename_thread(key, title);
      (void)self.update(acx, [&](Workspace& ws, Cx& wcx) {
        ws.on_rename_done(std::move(renamed), key, title, wcx);
      });
    }).detach();
}

void Workspace::on_rename_done(EngineDone result, const std::string& key, const std::string& title,
                               Cx& cx) {
  if (!result) {
    show_notice(NOTICE_ERROR, sign_in::friendly_core_error(result.error().text()), cx);
    return;
  }
  apply_session_title(key, title, cx);
  show_notice(NOTICE_INFO, sessions::renamed_session_notice(title), cx);
}

void Workspace::duplicate_session(const std::string& key, std::optional<std::string> folder,
                                  Cx& cx) {
  ThreadOptions options;
  options.cwd = std::move(folder);
  if (const settings::SessionPref* pref = ui_state_.session_prefs_for(key); pref && pref->model) {
    options.model = pref->model;
  } else if (const SessionSummary* listed = find_listed(session_list_, key)) {
    options.model = listed->model;
  }
  // The copy runs with the permissions of the mode the window shows now.
  options.sandbox = kestrov_ide_engine::records::sandbox_mode_for(session_mode_);
  cx.spawn([engine = engine_for(EngineKind::Core), key, options = std::move(options)](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
      ThreadAnswer forked = co_await engine->fork_thread(key, options);
      (void)self.update(acx, [&](Workspace& ws, Cx& wcx) {
        ws.on_session_duplicated(std::move(forked), key, wcx);
      });
    }).detach();
}

void Workspace::on_session_duplicated(ThreadAnswer result, const std::string& source_key, Cx& cx) {
  if (!result) {
    show_notice(NOTICE_ERROR, sign_in::friendly_core_error(result.error().text()), cx);
    return;
  }
  LoadedThread& thread = *result;
  const std::string key = thread.summary.id;
  copy_session_prefs(source_key, key);
  std::optional<std::string> folder = thread.summary.cwd;
  if (!folder) folder = current_folder_text();

  // The list takes the copy at its top, even where it listed the key already.
  remove_listed(session_list_, key);
  session_list_.insert(session_list_.begin(), listed_summary(thread));
  session_kinds_[key] = EngineKind::Core;
  tracked_sessions_.insert(key);
  std::optional<std::string> title;
  if (!thread.summary.title.empty()) title = thread.summary.title;
  (void)session_tabs_.reconcile(key, EngineKind::Core, folder, title);

  SessionState state(key);
  state.timeline = Timeline::from_turns(key, std::move(thread.turns));
  sessions_.insert_or_assign(key, std::move(state));
  ++timeline_generation_;

  current_session_ = key;
  session_mode_ = restored_session_mode(ui_state_, key, EngineKind::Core, remote_link_up_);
  centre_file_.reset();
  desk_page_ = 0;
  show_notice(NOTICE_INFO, sessions::duplicated_session_notice(), cx);
}

void Workspace::copy_session_prefs(const std::string& from, const std::string& to) {
  const settings::SessionPref* pref = ui_state_.session_prefs_for(from);
  if (!pref) return;
  ui_state_.update_session_prefs(to, *pref);
  ui_state_.save();
}

}  // namespace kestrov_ide::workspace
