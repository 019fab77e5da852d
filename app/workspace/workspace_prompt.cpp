// The road of a prompt from the composer to its send task: the checks, the composer's
// hand-over, the queue of busy sessions, the move of a session to another engine and the
// prompt's first showing in the conversation.
#include <algorithm>
#include <chrono>
#include <utility>

#include "app/workspace/prompt/handover_prompt.h"
#include "app/workspace/prompt/merge_local_entries.h"
#include "app/workspace/prompt/prompt_message.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using api::EngineKind;
using prompt::LOCAL_CONTEXT_KEY;
using widgets::InputState;

namespace {

// A session is busy while a prompt of it is in flight or its turn runs.
bool is_busy(const SessionState& session) {
  return session.in_flight || session.timeline.running_turn();
}

// The label a hand-over names the old engine by.
std::string_view engine_label(EngineKind kind) {
  switch (kind) {
    case EngineKind::Chat:
      return "Chat AI";
    case EngineKind::Core:
      return "KESTROV";
    case EngineKind::Harness:
      return "Roverar";
  }
  return "KESTROV";
}

std::int64_t wall_clock_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void Workspace::submit_composer(toolkit::Window& window, Cx& cx) {
  // A picked command does not go out as a prompt; running it comes with the commands. The
  // chip and the text stay.
  if (slash_popup_.picked_slash_command) {
    show_not_available_yet(cx);
    return;
  }
  std::string text = composer_input_.read(cx).text();
  // The quotes go only with a prompt that left the composer.
  if (send_prompt(with_context_quotes(std::move(text)), std::nullopt, std::nullopt, window, cx))
    context_quotes_.clear();
}

bool Workspace::send_prompt(std::string text, std::optional<std::string> command,
                            std::optional<std::string> display_text, toolkit::Window&, Cx& cx) {
  // Which session and engine. The local-context session starts a new session.
  std::optional<std::string> key;
  if (current_session_ && *current_session_ != LOCAL_CONTEXT_KEY) key = current_session_;
  EngineKind kind = engine_kind_;
  if (key && session_tabs_.index_of(*key) == static_cast<std::uint8_t>(EngineKind::Chat))
    kind = EngineKind::Chat;

  // Whether the engine can take it at all; the composer keeps the prompt otherwise.
  if (kind == EngineKind::Chat) {
    if (!chat_signed_in_) return false;
  } else if (!current_folder_) {
    return false;
  }

  // The active tab's first prompt is still on its way.
  if (!key && !current_session_) {
    if (const tabs::SessionTab* tab = session_tabs_.active(); tab && !tab->session) {
      if (auto bound = session_tabs_.bound_key(tab->id); bound && sessions_.contains(*bound))
        return false;
    }
  }

  if (prompt::is_blank_prompt(text, attachments_)) return false;
  std::string display = display_text ? std::move(*display_text) : text;

  // The composer gives the prompt up; a new prompt ends every undo and rewind offer.
  std::vector<ComposerAttachment> attachments = std::exchange(attachments_, {});
  forget_rewind_state();
  composer_input_.update(cx, [](InputState& input, toolkit::Context<InputState>& icx) {
    input.end_composition(icx);
    input.clear(icx);
  });

  // A busy session takes the prompt once it is free. The local-context session queues
  // like any other rather than losing the prompt.
  const std::string queue_key = key ? *key : current_session_.value_or("");
  if (const SessionState* session = queue_key.empty() ? nullptr : session_state(queue_key);
      session && is_busy(*session)) {
    enqueue_prompt(prompt::QueuedPrompt{.session_key = queue_key,
                                        .text = std::move(text),
                                        .display_text = std::move(display),
                                        .attachments = std::move(attachments),
                                        .command = std::move(command),
                                        .number = 0,
                                        .engine = kind},
                   cx);
    return true;
  }

  // A session that last ran on another engine goes on as a new session of this one, told
  // what the old one did.
  std::string message_text = text;
  if (kind != EngineKind::Chat && key) {
    auto record =
        std::find_if(session_list_.begin(), session_list_.end(),
                     [&](const kestrov_ide::sessions::SessionSummary& s) { return s.id == *key; });
    if (record != session_list_.end() && record->engine != kind) {
      if (const SessionState* session = session_state(*key)) {
        const std::string handover = prompt::build_handover_prompt(
            !kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed),
            engine_label(record->engine), record->title, *session, current_session_activity(),
            current_folder_);
        message_text = handover + "\n\n---\n\n" + display;
        pending_handover_ = settings::Handover{std::string(api::engine_kind_name(record->engine)),
                                               *key, record->title};
      }
      key.reset();
    }
  }

  dispatch_prompt(prompt::QueuedPrompt{.session_key = key.value_or(""),
                                       .text = std::move(message_text),
                                       .display_text = std::move(display),
                                       .attachments = std::move(attachments),
                                       .command = std::move(command),
                                       .number = 0,
                                       .engine = kind},
                  cx, std::move(text));
  return true;
}

void Workspace::enqueue_prompt(prompt::QueuedPrompt queued, Cx& cx) {
  const std::string key = queued.session_key;
  send_queue_.push(std::move(queued), wall_clock_ms());
  store_queued_row(send_queue_.prompts().size() - 1);
  send_next_queued(key, cx);
  cx.notify();
}

void Workspace::send_next_queued(const std::string& key, Cx& cx) {
  if (const SessionState* session = session_state(key); session && is_busy(*session)) return;
  std::optional<prompt::QueuedPrompt> next = send_queue_.take_next(key);
  if (!next) return;
  drop_queued_row(next->number);
  // The local-context session has no engine thread: its prompt starts one.
  if (next->session_key == LOCAL_CONTEXT_KEY) next->session_key.clear();
  std::string typed = next->text;
  dispatch_prompt(std::move(*next), cx, std::move(typed));
}

void Workspace::dispatch_prompt(prompt::QueuedPrompt queued, Cx& cx, std::string typed_text) {
  const EngineKind kind = queued.engine;
  prompt::SendRequest request;
  request.message = prompt::build_prompt_with_context(queued.text, queued.attachments);
  std::vector<std::string> labels = prompt::attachment_labels(queued.attachments);
  if (auto chosen = chosen_models_.find(kind); chosen != chosen_models_.end())
    request.model = chosen->second;
  request.effort = effective_effort(kind);
  request.fast = current_model_option(kind) == 1;
  const tabs::SendPrefs prefs = send_model_choice(kind);
  request.engine = engine_for(kind);
  request.handover = std::exchange(pending_handover_, std::nullopt);
  request.kind = kind;
  request.folder = current_folder_;
  request.command = queued.command;
  request.typed_text = std::move(typed_text);

  auto push_entry = [&](SessionState& session) {
    return queued.command ? session.timeline.push_local_command_message(*queued.command,
                                                                        queued.display_text, labels)
                          : session.timeline.push_local_message(queued.display_text, labels);
  };

  if (!queued.session_key.empty()) {
    const std::string& key = queued.session_key;
    ui_state_.update_session_prefs(
        key, settings::SessionPref{.model = prefs.model,
                                   .effort = prefs.effort,
                                   .fast = prefs.option == tabs::NO_OPTION
                                               ? std::nullopt
                                               : std::optional<bool>(prefs.option == 1)});
    ui_state_.save();
    if (SessionState* session = session_state(key)) {
      std::string entry = push_entry(*session);
      // One prompt of a session in flight at a time; the turn's end frees it.
      session->in_flight = entry;
      request.marker = entry;
      request.local_entry = std::move(entry);
      ++timeline_generation_;
    }
    request.session_key = key;
  } else {
    const tabs::SessionTab* active = session_tabs_.active();
    const std::uint64_t tab =
        active && !active->session && active->engine == static_cast<std::uint8_t>(kind)
            ? active->id
            : session_tabs_.open_tab(
                  kind, current_folder_ ? std::optional<std::string>(current_folder_->string())
                                        : std::nullopt);
    session_tabs_.set_active(tab);
    session_tabs_.bind_key(tab, "");
    session_tabs_.set_send_prefs(tab, prefs);
    std::string placeholder = session_tabs_.starting_session_key(tab);
    SessionState state(placeholder);
    if (auto local = sessions_.find(std::string(LOCAL_CONTEXT_KEY)); local != sessions_.end())
      prompt::merge_local_entries(state.timeline, local->second.timeline);
    (void)push_entry(state);
    // Further prompts to the starting session wait in the queue.
    state.in_flight = placeholder;
    sessions_.insert_or_assign(placeholder, std::move(state));
    ++timeline_generation_;
    request.tab = tab;
    request.marker = std::move(placeholder);
  }
  request.display_text = std::move(queued.display_text);
  request.attachments = std::move(queued.attachments);
  cx.notify();
  run_prompt_send(std::move(request), cx).detach();
}

std::vector<prompt::ActivityItem> Workspace::current_session_activity() const {
  if (!current_session_) return {};
  auto it = sessions_.find(*current_session_);
  if (it == sessions_.end()) return {};
  return prompt::read_activity_log(it->second, current_folder_);
}

}  // namespace kestrov_ide::workspace
