// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// The refusals of the core's auto-reviewer: kept from the core's events, shown as cards
// above the composer, and answered there.
#include <utility>

#include <fmt/format.h>

#include "app/workspace/desk/guard/guard_card.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

using guard::GuardDenialState;
using kestrov_ide_engine::api::EngineError;

void Workspace::note_guard_denial(kestrov_ide_engine::records::GuardDenial denial, Cx& cx) {
  if (guard::add_guard_denial(guard_denials_, std::move(denial))) cx.notify();
}

void Workspace::dismiss_guard_denial(const std::string& review_id, Cx& cx) {
  if (guard::GuardCard* card = guard::find_guard_card(guard_denials_, review_id))
    card->state = GuardDenialState::Dismissed;
  cx.notify();
}

void Workspace::guard_ask_another_way(const std::string& review_id, toolkit::Window& window,
                                      Cx& cx) {
  guard::GuardCard* card = guard::find_guard_card(guard_denials_, review_id);
  if (!card) return;
  card->state = GuardDenialState::Dismissed;
  // The agent reads English whatever the UI language.
  if (card->denial.thread_id == current_session_) {
    send_text_prompt(fmt::format("The auto-reviewer blocked `{}` and I agree. Find another way "
                                 "that does not need it.",
                                 card->denial.action_summary),
                     window, cx);
  }
  cx.notify();
}

void Workspace::approve_guard_denial(const std::string& review_id, toolkit::Window& window,
                                     Cx& cx) {
  guard::GuardCard* card = guard::find_guard_card(guard_denials_, review_id);
  if (!card || card->state != GuardDenialState::Waiting) return;
  card->state = GuardDenialState::AllowRequested;
  cx.notify();
  window
      .spawn(cx,
             [core = core_, thread = card->denial.thread_id, event = card->denial.event, review_id,
              self = cx.weak_entity()](
                 toolkit::AsyncWindowContext wcx) mutable -> boost::asio::awaitable<void> {
               std::optional<EngineError> error;
               if (core) {
                 auto done = co_await core->approve_guard_denial(thread, event);
                 if (!done) error = done.error();
               } else {
                 error = EngineError::message(std::string(
                     kestrov_kernel::tr("không có lõi cục bộ", "there is no local core")));
               }
               (void)wcx.update([&](toolkit::Window& w, toolkit::App& app) {
                 (void)self.update(app, [&](Workspace& ws, Cx& cx) {
                   ws.on_guard_approval_done(review_id, std::move(error), w, cx);
                 });
               });
             })
      .detach();
}

void Workspace::on_guard_approval_done(const std::string& review_id,
                                       std::optional<EngineError> error, toolkit::Window& window,
                                       Cx& cx) {
  guard::GuardCard* card = guard::find_guard_card(guard_denials_, review_id);
  if (!card) return;
  if (error) {
    card->state = GuardDenialState::Waiting;
    show_notice(
        2,
        fmt::format(fmt::runtime(kestrov_kernel::tr("Không gửi được: {}", "Could not send it: {}")),
                    error->text()),
        cx);
    return;
  }
  // A close while the answer was on its way stays closed.
  if (card->state == GuardDenialState::AllowRequested) card->state = GuardDenialState::AllowedOnce;
  const std::string thread = card->denial.thread_id;
  const std::string summary = card->denial.action_summary;
  const SessionState* session = session_state(thread);
  if (thread == current_session_ && (!session || !session->timeline.running_turn()))
    send_text_prompt(fmt::format("I approved `{}` once. Retry it now.", summary), window, cx);
  cx.notify();
}

void Workspace::send_text_prompt(std::string text, toolkit::Window& window, Cx& cx) {
  const std::string draft = composer_input_.read(cx).text();
  std::vector<ComposerAttachment> kept = std::exchange(attachments_, {});
  send_prompt(std::move(text), std::nullopt, std::nullopt, window, cx);
  attachments_ = std::move(kept);
  if (!draft.empty()) {
    composer_input_.update(
        cx, [&](widgets::InputState& input, toolkit::Context<widgets::InputState>& icx) {
          input.set_text(draft, icx);
        });
  }
}

toolkit::AnyElement Workspace::render_guard_cards(const ChatAreaValues& values, toolkit::Window&,
                                                  Cx& cx) {
  if (!values.session_key) return {};
  std::vector<const guard::GuardCard*> shown =
      guard::guard_cards_shown(guard_denials_, *values.session_key);
  if (shown.empty()) return {};
  toolkit::Div& column =
      toolkit::div().flex().flex_col().gap(toolkit::px(8)).padding_bottom(toolkit::px(4));
  for (const guard::GuardCard* card : shown) {
    const std::string review = card->denial.review_id;
    guard::GuardCardActions actions{
        .close = cx.listener([review](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&,
                                      Cx& cx) { ws.dismiss_guard_denial(review, cx); }),
        .ask_another_way =
            cx.listener([review](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window,
                                 Cx& cx) { ws.guard_ask_another_way(review, window, cx); }),
        .allow_once =
            cx.listener([review](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window& window,
                                 Cx& cx) { ws.approve_guard_denial(review, window, cx); }),
    };
    column.child(guard::render_guard_card(*card, remote_link_up_, std::move(actions), cx.app()));
  }
  return column;
}

}  // namespace kestrov_ide::workspace
