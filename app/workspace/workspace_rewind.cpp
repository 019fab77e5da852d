// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <memory>

#include "app/workspace/undo/rewind_steps.h"
#include "app/workspace/undo/undo_outcomes.h"
#include "app/workspace/undo/undo_texts.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_engine.h"
#include "toolkit/app/app.h"

// Rewinding a session to before one of the user's messages, and taking the last rewind
// back. The files of this computer are written on the UI thread before the engine's steps
// start, so a failed write leaves the offer in place and nothing half done. The tasks are
// detached: a core request is never cut off halfway, and a window gone by its end drops
// the answer.
namespace kestrov_ide::workspace {

namespace {

using kestrov_ide_engine::api::Engine;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::records::LoadedThread;
using kestrov_ide_engine::records::ThreadOptions;

ThreadOptions options_in(const std::optional<std::filesystem::path>& folder) {
  ThreadOptions options;
  if (folder) options.cwd = folder->string();
  return options;
}

void show_thread(SessionState& session, LoadedThread thread) {
  session.timeline = Timeline::from_turns(std::move(thread.summary.id), std::move(thread.turns));
}

}  // namespace

void Workspace::request_rewind(std::string turn_id, std::string label, toolkit::Window& window,
                               Cx& cx) {
  if (!current_session_) return;
  if (engine_kind_ != EngineKind::Core || !core_ || rewind_running_) return;
  const std::string key = *current_session_;
  SessionState* session = session_state(key);
  if (session && (session->in_flight || session->timeline.running_turn())) {
    show_notice(UndoNotice::KIND_INFO, std::string(wait_for_turn_to_rewind()), cx);
    return;
  }
  if (!session) return;
  const bool remote = session_runs_elsewhere(key);
  std::shared_ptr<Engine> engine = std::make_shared<kestrov_ide_engine::core::CoreEngine>(core_);
  rewind_running_ = true;
  pending_rewind_.reset();
  cx.notify();

  window
      .spawn(cx,
             [engine, thread_id = session->timeline.thread_id(), key, turn_id = std::move(turn_id),
              label = std::move(label), remote, folder = current_folder_, self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
               auto preview =
                   co_await run_rewind_preview(*engine, thread_id, turn_id, remote, folder);
               (void)wcx.update([&](toolkit::Window& w, toolkit::App& app) {
                 (void)self.update(app, [&](Workspace& ws, Cx& cx) {
                   ws.rewind_running_ = false;
                   if (!preview) {
                     ws.show_notice(UndoNotice::KIND_ERROR,
                                    could_not_rewind(preview.error().text()), cx);
                     return;
                   }
                   const bool nothing_to_choose = preview->empty();
                   ws.pending_rewind_ = PendingRewind{key, turn_id, label, std::move(*preview)};
                   cx.notify();
                   // No file to restore: the conversation alone goes back, without a question.
                   if (nothing_to_choose)
                     ws.perform_rewind(static_cast<std::uint8_t>(RewindScope::ConversationOnly), w,
                                       cx);
                 });
               });
             })
      .detach();
}

void Workspace::perform_rewind(std::uint8_t scope_byte, toolkit::Window& window, Cx& cx) {
  if (!pending_rewind_ || rewind_running_ || !core_) return;
  if (scope_byte > static_cast<std::uint8_t>(RewindScope::CodeOnly)) return;
  const auto scope = static_cast<RewindScope>(scope_byte);
  SessionState* session = session_state(pending_rewind_->session_key);
  if (!session) {
    pending_rewind_.reset();
    cx.notify();
    return;
  }
  const bool remote = session_runs_elsewhere(pending_rewind_->session_key);
  const std::vector<OpenFileText> open = open_file_texts(cx.app());
  auto local = rewind_files_here(pending_rewind_->preview, scope, remote, open, current_folder_);
  if (!local) {
    // Nothing was written: the user may try again or pick another scope.
    show_notice(UndoNotice::KIND_ERROR, could_not_rewind(local.error().text), cx);
    return;
  }
  PendingRewind pending = std::move(*pending_rewind_);
  pending_rewind_.reset();
  if (!local->written.empty()) {
    reload_file_tree(cx);
    reload_open_files(cx);
    refresh_git_state(cx);
  }

  RewindRequest request{session->timeline.thread_id(), pending.turn_id, scope, remote,
                        options_in(current_folder_)};
  std::shared_ptr<Engine> engine = std::make_shared<kestrov_ide_engine::core::CoreEngine>(core_);
  rewind_running_ = true;
  cx.notify();

  window
      .spawn(cx,
             [engine, request = std::move(request), pending = std::move(pending),
              local = std::move(*local), self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
               RewindOutcome outcome = co_await run_rewind(*engine, request);
               (void)self.update(wcx, [&](Workspace& ws, Cx& cx) {
                 ws.rewind_running_ = false;
                 RewindDone done = finish_rewind(pending.session_key, pending.label, request,
                                                 outcome, local, ws.open_file_texts(cx.app()));
                 if (!local.written.empty()) {
                   ws.reload_file_tree(cx);
                   ws.reload_open_files(cx);
                   ws.refresh_git_state(cx);
                 }
                 if (done.record) {
                   SessionState* session = ws.session_state(pending.session_key);
                   if (session && outcome.new_thread) show_thread(*session, *outcome.new_thread);
                   // The rewound message comes back to be edited, unless the user typed already.
                   ws.composer_input_.update(cx, [&](widgets::InputState& input,
                                                     toolkit::Context<widgets::InputState>& icx) {
                     if (input.text().empty()) input.set_text(pending.label, icx);
                   });
                   ws.undo_stack_.push_back(std::move(*done.record));
                 }
                 ws.show_notice(done.notice.kind, std::move(done.notice.text), cx);
               });
             })
      .detach();
}

void Workspace::undo_last_rewind(toolkit::Window& window, Cx& cx) {
  if (rewind_running_ || undo_stack_.empty() || !core_) return;
  RewindRecord record = std::move(undo_stack_.back());
  undo_stack_.pop_back();
  const bool remote = session_runs_elsewhere(record.session_key);
  auto kept = take_back_rewound_files(record.files, open_file_texts(cx.app()));
  if (!kept) {
    show_notice(UndoNotice::KIND_ERROR, could_not_undo(kept.error().text), cx);
    undo_stack_.push_back(std::move(record));
    return;
  }
  if (!record.files.empty()) {
    reload_file_tree(cx);
    reload_open_files(cx);
    refresh_git_state(cx);
  }
  std::shared_ptr<Engine> engine = std::make_shared<kestrov_ide_engine::core::CoreEngine>(core_);
  rewind_running_ = true;
  cx.notify();

  window
      .spawn(cx,
             [engine, record = std::move(record), files_kept = *kept, remote,
              options = options_in(current_folder_), self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) -> boost::asio::awaitable<void> {
               const std::string key = record.session_key;
               UndoRewindOutcome outcome =
                   co_await run_undo_rewind(*engine, record, remote, options);
               (void)self.update(wcx, [&](Workspace& ws, Cx& cx) {
                 ws.rewind_running_ = false;
                 if (SessionState* session = ws.session_state(key); session && outcome.old_thread)
                   show_thread(*session, *outcome.old_thread);
                 UndoNotice notice = undo_rewind_notice(outcome, files_kept);
                 ws.show_notice(notice.kind, std::move(notice.text), cx);
               });
             })
      .detach();
}

void Workspace::forget_rewind_state() {
  undo_stack_.clear();
  pending_rewind_.reset();
}

}  // namespace kestrov_ide::workspace
