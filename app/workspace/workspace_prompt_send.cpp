// The send task of one prompt and the steps it hands back to the window: the new session's
// hand-over from its waiting key to the engine's thread, the run gate, and the return of a
// prompt that could not be sent.
#include <algorithm>
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "app/workspace/prompt/merge_local_entries.h"
#include "app/workspace/prompt/prompt_message.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
namespace records = kestrov_ide_engine::records;
using api::EngineError;
using api::EngineEvent;
using api::EngineKind;
using prompt::LOCAL_CONTEXT_KEY;
using widgets::InputState;
using namespace std::chrono_literals;

namespace {

// How long a send that found every run slot taken waits before it asks again.
constexpr auto RUN_SLOT_RETRY = 400ms;
// The hand-overs remembered, newest sessions kept.
constexpr std::size_t HANDOVERS_KEPT = 200;

std::string starting_key(const tabs::SessionTabs& tabs, std::uint64_t tab) {
  return tabs.bound_key(tab).value_or("__starting__:" + std::to_string(tab));
}

// Folders compare as paths; a leading "/" more or less makes no difference.
bool same_folder(const std::optional<std::string>& a,
                 const std::optional<std::filesystem::path>& b) {
  if (!a || !b) return !a && !b;
  std::string_view left = *a;
  const std::string right_text = b->string();
  std::string_view right = right_text;
  while (left.starts_with('/')) left.remove_prefix(1);
  while (right.starts_with('/')) right.remove_prefix(1);
  return left == right;
}

}  // namespace

kestrov_kernel::Task<void> Workspace::run_prompt_send(prompt::SendRequest request, Cx& cx) {
  return cx.spawn([request = std::move(request)](
                      toolkit::WeakEntity<Workspace> self,
                      toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
    std::string key;
    if (request.session_key) {
      key = *request.session_key;
    } else {
      records::ThreadOptions options;
      if (request.folder) options.cwd = request.folder->string();
      options.model = request.model;
      auto started = co_await request.engine->start_thread(std::move(options));
      if (!started) {
        (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
          ws.fail_thread_start(request.tab, std::move(request.attachments),
                               std::move(started.error()), std::move(request.typed_text), cx);
        });
        co_return;
      }
      key = started->id;
      StartedSession session{
          .summary = kestrov_ide::sessions::SessionSummary{.id = started->id,
                                                           .engine = request.kind,
                                                           .title = started->title,
                                                           .cwd = started->cwd,
                                                           .model = started->model,
                                                           .updated_at = started->updated_at},
          .tab = request.tab,
          .command = request.command,
          .prompt = request.display_text,
          .attachments = prompt::attachment_labels(request.attachments),
          .folder =
              request.folder ? std::optional<std::string>(request.folder->string()) : std::nullopt,
          .choice = tabs::SendPrefs{.model = request.model,
                                    .effort = request.effort,
                                    .option = static_cast<std::uint8_t>(request.fast ? 1 : 0)},
          .origin = std::move(request.handover),
      };
      auto adopted = self.update(
          acx, [&](Workspace& ws, Cx& cx) { ws.adopt_started_session(std::move(session), cx); });
      if (!adopted) co_return;
    }

    // Engine sessions share the run slots; Chat AI sends never wait for one. A window that
    // is gone no longer gates.
    if (request.kind != EngineKind::Chat) {
      for (;;) {
        auto admitted =
            self.update(acx, [&](Workspace& ws, Cx& cx) { return ws.admit_session_run(key, cx); });
        if (!admitted || *admitted) break;
        co_await acx.timer(RUN_SLOT_RETRY);
      }
    }

    auto sent = co_await request.engine->send_turn(key, std::move(request.message), request.model,
                                                   request.effort, request.fast);
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      ws.forget_waiting_send(key);
      if (!sent)
        ws.fail_prompt_send(key, request.marker, std::move(request.local_entry),
                            std::move(request.attachments), std::move(sent.error()),
                            std::move(request.typed_text), cx);
    });
  });
}

bool Workspace::admit_session_run(const std::string& key, Cx& cx) {
  if (session_runs_.try_start(key)) return true;
  cx.notify();
  return false;
}

void Workspace::forget_waiting_send(const std::string& key) {
  session_runs_.forget_waiting(key);
}

void Workspace::adopt_started_session(StartedSession started, Cx& cx) {
  const std::string thread = started.summary.id;
  const std::string waiting = starting_key(session_tabs_, started.tab);
  if (sessions_.contains(waiting)) {
    // The timeline answers to the thread's events from now on.
    sessions_.at(waiting).timeline.apply_event(
        EngineEvent(EngineEvent::ThreadIdChanged{.thread_id = waiting, .new_thread_id = thread}));
    rekey_thread(waiting, thread, cx);
    sessions_.erase(std::string(LOCAL_CONTEXT_KEY));
  } else {
    SessionState state(thread);
    if (auto local = sessions_.extract(std::string(LOCAL_CONTEXT_KEY)); !local.empty())
      prompt::merge_local_entries(state.timeline, std::move(local.mapped().timeline));
    if (started.command) {
      state.timeline.push_local_command_message(*started.command, started.prompt,
                                                started.attachments);
    } else {
      state.timeline.push_local_message(started.prompt, started.attachments);
    }
    sessions_.insert_or_assign(thread, std::move(state));
  }

  std::optional<std::string> title;
  if (std::string_view trimmed = kestrov_kernel::trim_unicode(started.summary.title);
      !trimmed.empty())
    title = std::string(trimmed);

  tabs::SendPrefs choice = started.choice;
  if (const tabs::SendPrefs* stored = session_tabs_.send_prefs(started.tab)) choice = *stored;
  if (!choice.model && started.summary.model) {
    if (std::string_view model = kestrov_kernel::trim_unicode(*started.summary.model);
        !model.empty())
      choice.model = std::string(model);
  }

  const EngineKind kind = started.summary.engine;
  session_kinds_[thread] = kind;
  const bool active =
      session_tabs_.sync_with_sessions(started.tab, thread, kind, started.folder, title);

  if (kind == engine_kind_ &&
      (kind == EngineKind::Chat || same_folder(started.folder, current_folder_))) {
    const bool listed =
        std::any_of(session_list_.begin(), session_list_.end(),
                    [&](const kestrov_ide::sessions::SessionSummary& s) { return s.id == thread; });
    if (!listed) session_list_.insert(session_list_.begin(), started.summary);
    fresh_session_ids_.insert(thread);
  }

  if (started.origin) {
    ui_state_.handovers[thread] = std::move(*started.origin);
    while (ui_state_.handovers.size() > HANDOVERS_KEPT)
      ui_state_.handovers.erase(ui_state_.handovers.begin());
  }
  ui_state_.update_session_prefs(
      thread, settings::SessionPref{.model = choice.model,
                                    .effort = choice.effort,
                                    .fast = choice.option == tabs::NO_OPTION
                                                ? std::nullopt
                                                : std::optional<bool>(choice.option == 1)});
  ui_state_.save();
  if (active) current_session_ = thread;
  ++timeline_generation_;
  cx.notify();
}

void Workspace::fail_thread_start(std::uint64_t tab, std::vector<ComposerAttachment> attachments,
                                  EngineError error, std::string text, Cx& cx) {
  sessions_.erase(starting_key(session_tabs_, tab));
  ++timeline_generation_;
  if (const tabs::SessionTab* active = session_tabs_.active(); active && active->id == tab) {
    return_failed_prompt(std::move(error), std::move(text), std::move(attachments), std::nullopt,
                         cx);
    return;
  }
  // The user is on another tab: the prompt waits as the failed tab's draft.
  session_tabs_.set_draft(tab, std::move(text));
  show_notice(2, error.text(), cx);
}

void Workspace::fail_prompt_send(const std::string& key, const std::string& marker,
                                 std::optional<std::string> local_entry,
                                 std::vector<ComposerAttachment> attachments, EngineError error,
                                 std::string text, Cx& cx) {
  session_runs_.finish(key);
  // Only this send's own mark: a turn that runs meanwhile keeps the session busy.
  if (SessionState* session = session_state(key); session && session->in_flight == marker)
    session->in_flight.reset();
  std::optional<std::pair<std::string, std::string>> entry;
  if (local_entry) entry.emplace(key, std::move(*local_entry));
  return_failed_prompt(std::move(error), std::move(text), std::move(attachments), std::move(entry),
                       cx);
}

void Workspace::return_failed_prompt(EngineError error, std::string text,
                                     std::vector<ComposerAttachment> attachments,
                                     std::optional<std::pair<std::string, std::string>> entry,
                                     Cx& cx) {
  if (entry) {
    if (SessionState* session = session_state(entry->first)) {
      session->timeline.remove(entry->second);
      ++timeline_generation_;
    }
  }
  // What the user typed since is never written over.
  if (composer_input_.read(cx).text().empty()) {
    composer_input_.update(cx, [&](InputState& input, toolkit::Context<InputState>& icx) {
      input.set_text(text, icx);
    });
  }
  if (attachments_.empty()) attachments_ = std::move(attachments);
  show_notice(2,
              fmt::format(fmt::runtime(kestrov_kernel::tr("Chưa gửi được yêu cầu: {}",
                                                          "The prompt was not sent: {}")),
                          error.text()),
              cx);
}

void Workspace::end_session_turn(const std::string& key, Cx& cx) {
  if (SessionState* session = session_state(key)) session->in_flight.reset();
  session_runs_.finish(key);
  send_next_queued(key, cx);
}

}  // namespace kestrov_ide::workspace
