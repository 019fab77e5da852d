#include <chrono>
#include <string>
#include <utility>

#include "app/workspace/desktop_open.h"
#include "app/workspace/sign_in/gateway_requests.h"
#include "app/workspace/sign_in/sign_in_address.h"
#include "app/workspace/sign_in/sign_in_errors.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"

// The local core's own sign-in: its login, status reads and account reads, what the core's
// sign-in events and sign-in errors change, and the sign-in page it asks the browser to open.
namespace kestrov_ide::workspace {
namespace {

namespace api = kestrov_ide_engine::api;
namespace records = kestrov_ide_engine::records;
using api::EngineError;
using api::EngineEvent;
using api::EngineKind;
using kestrov_ide_engine::core::CoreClient;
using records::WhoamiOutcome;
using sign_in::GatewaySignIn;
using namespace std::chrono_literals;

// The account is read this long after a turn, and once more this much later while the
// balance has not caught up.
constexpr auto ACCOUNT_READ_DELAY = 500ms;
constexpr auto ACCOUNT_READ_AGAIN_DELAY = 2s;

// The engine a session runs on. Until the desk tabs record a kind per session, every
// session runs on the window's engine.
EngineKind engine_kind_of(const Workspace& ws, const std::optional<std::string>&) {
  return ws.engine_kind_;
}

// The core asked for its sign-in again: its cached credentials are stale, and the status
// read tells what it needs now.
void require_gateway_sign_in(Workspace& ws, Workspace::Cx& cx) {
  if (ws.core_) ws.core_->cloud().clear_auth_slot();
  ws.gateway_sign_in_ = {GatewaySignIn::Required{}};
  ws.poll_gateway_sign_in(cx);
  cx.notify();
}

// Reads the core's account without owning the client while the read waits: the read may
// wait on work that outlives the window, and whoever ends last must not be this task. A
// client nobody else holds any more, or whose core does not run, is not read: its
// credentials come from the running core.
boost::asio::awaitable<WhoamiOutcome> read_core_account(std::weak_ptr<CoreClient> weak_core) {
  auto core = weak_core.lock();
  if (!core || core.use_count() == 1 ||
      !core->status().get_if<kestrov_ide_engine::api::CoreStatus::Running>())
    co_return WhoamiOutcome{WhoamiOutcome::Inconclusive{}};
  kestrov_ide_engine::core::CoreCloud& cloud = core->cloud();
  core.reset();
  WhoamiOutcome outcome = co_await cloud.fetch_account();
  if (std::holds_alternative<WhoamiOutcome::SignedOut>(outcome.value)) {
    if (auto still = weak_core.lock()) still->cloud().clear_auth_slot();
  }
  co_return outcome;
}

// Applies one account read after a turn; a read that gave nothing changes nothing.
void apply_account_read(toolkit::WeakEntity<Workspace>& self, toolkit::AsyncApp& acx,
                        const std::string& account, const WhoamiOutcome& outcome) {
  std::visit(kestrov_kernel::overloaded{
                 [&](const WhoamiOutcome::SignedIn& signed_in) {
                   (void)self.update(acx, [&](Workspace& ws, Workspace::Cx& cx) {
                     ws.mark_core_signed_in(signed_in.account, account, cx);
                   });
                 },
                 [&](const WhoamiOutcome::SignedOut&) {
                   (void)self.update(acx, [&](Workspace& ws, Workspace::Cx& cx) {
                     ws.mark_core_signed_out(account, cx);
                   });
                 },
                 [](const WhoamiOutcome::Inconclusive&) {},
             },
             outcome.value);
}

}  // namespace

void Workspace::start_gateway_sign_in(Cx& cx) {
  gateway_sign_in_ = {GatewaySignIn::InProgress{}};
  cx.notify();
  // The login changes the core's credentials: the cached ones must not be used again.
  if (core_) core_->cloud().clear_auth_slot();
  request_core(
      std::string(sign_in::GATEWAY_LOGIN_METHOD), sign_in::gateway_login_params(),
      [](Workspace& ws, CoreAnswer answer, Cx& cx) {
        if (!answer) ws.fail_gateway_sign_in(answer.error(), cx);
      },
      cx)
      .detach();
}

void Workspace::cancel_gateway_sign_in(Cx& cx) {
  if (!gateway_sign_in_.is<GatewaySignIn::InProgress>()) return;
  gateway_sign_in_ = {GatewaySignIn::Required{}};
  cx.notify();
  request_core(
      std::string(sign_in::GATEWAY_CANCEL_METHOD), sign_in::gateway_cancel_params(),
      [](Workspace&, CoreAnswer, Cx&) {}, cx)
      .detach();
}

void Workspace::poll_gateway_sign_in(Cx& cx) {
  if (gateway_poll_running_ || !core_) return;
  gateway_poll_running_ = true;
  if (!gateway_sign_in_.is<GatewaySignIn::WithDetails>()) {
    gateway_checking_ = true;
    cx.notify();
  }
  gateway_poll_task_ = cx.spawn([weak_core = std::weak_ptr(core_), account = ui_state_.account](
                                    toolkit::WeakEntity<Workspace> self,
                                    toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    // A failed status read is not shown.
    std::optional<sign_in::GatewayOAuthStatus> status;
    if (auto core = weak_core.lock()) {
      auto answer = co_await core->request(std::string(sign_in::GATEWAY_READ_METHOD),
                                           sign_in::gateway_read_params());
      if (answer) status = sign_in::parse_gateway_oauth_status(*answer);
    }
    if (status && status->done) {
      (void)self.update(acx,
                        [&](Workspace& ws, Cx& cx) { ws.reset_core_account_state(account, cx); });
    }
    // A core that did not answer (stopped, restarting, too old for the read) gives no
    // account either: asking its command line would only start processes that find none.
    WhoamiOutcome outcome{WhoamiOutcome::Inconclusive{}};
    if (status) outcome = co_await read_core_account(weak_core);
    GatewaySignIn state = sign_in::gateway_state_after_read(status, outcome);
    (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
      ws.apply_core_account_state(std::move(state), account, cx);
    });
  });
}

void Workspace::fail_gateway_sign_in(const EngineError& error, Cx& cx) {
  gateway_sign_in_ = {GatewaySignIn::Required{}};
  show_notice(2, sign_in::sign_in_failed_message(error.text()), cx);
}

void Workspace::reset_core_account_state(const std::string& account, Cx& cx) {
  if (account != ui_state_.account || gateway_sign_in_.is<GatewaySignIn::WithDetails>()) return;
  gateway_sign_in_ = {GatewaySignIn::Unknown{}};
  cx.notify();
}

void Workspace::apply_core_account_state(GatewaySignIn state, const std::string& account, Cx& cx) {
  // Also for another account's read: the flag guards the one read that just ended.
  gateway_poll_running_ = false;
  if (account != ui_state_.account) return;
  gateway_checking_ = false;
  gateway_sign_in_ = sign_in::merge_gateway_read(gateway_sign_in_, state);
  cx.notify();
}

void Workspace::mark_core_signed_out(const std::string& account, Cx& cx) {
  if (account != ui_state_.account || gateway_sign_in_.is<GatewaySignIn::InProgress>()) return;
  gateway_sign_in_ = {GatewaySignIn::Required{}};
  cx.notify();
}

void Workspace::mark_core_signed_in(records::AccountSummary record, const std::string& account,
                                    Cx& cx) {
  if (account != ui_state_.account) return;
  gateway_sign_in_ = {GatewaySignIn::WithDetails{std::move(record)}};
  cx.notify();
}

void Workspace::apply_sign_in_status(const EngineEvent::SignInStatus& status, Cx& cx) {
  // The Chat AI account's own sign-in reports through its client.
  if (!status.gateway) return;
  if (status.signed_in) {
    if (core_) core_->cloud().clear_auth_slot();
    events::clear_pending_for_key(auth_sync_, ui_state_.account);
    // The read below fills in the account; one already known stays until it answers.
    if (!gateway_sign_in_.is<GatewaySignIn::WithDetails>())
      gateway_sign_in_ = {GatewaySignIn::Unknown{}};
    poll_gateway_sign_in(cx);
    retry_flag_ = 0;
    load_models(EngineKind::Core, cx).detach();
  } else if (status.error || (!gateway_checking_ && !gateway_poll_running_)) {
    // Without an error text, a status read under way reports the state instead.
    if (core_) core_->cloud().clear_auth_slot();
    gateway_sign_in_ = {GatewaySignIn::Required{}};
    if (status.error) show_notice(2, sign_in::sign_in_failed_message(*status.error), cx);
  }
  cx.notify();
}

void Workspace::note_sign_in_error(const std::optional<std::string>& thread_id,
                                   std::string_view text, Cx& cx) {
  if (engine_kind_of(*this, thread_id) == EngineKind::Chat) return;
  // A login under way ends on its own result, not on errors of the old sign-in.
  if (!sign_in::is_sign_in_error(text) || gateway_sign_in_.is<GatewaySignIn::InProgress>()) return;
  require_gateway_sign_in(*this, cx);
}

void Workspace::account_steps_after_turn(const EngineEvent::TurnCompleted& ended, Cx& cx) {
  if (engine_kind_of(*this, ended.thread_id) == EngineKind::Chat) return;
  if (ended.outcome == api::TurnOutcome::Failed && ended.error &&
      sign_in::is_sign_in_error(*ended.error)) {
    if (!gateway_sign_in_.is<GatewaySignIn::InProgress>()) require_gateway_sign_in(*this, cx);
    return;
  }
  if (gateway_sign_in_.account_less()) return;
  refresh_account_after_turn(cx);
}

void Workspace::refresh_account_after_turn(Cx& cx) {
  if (!core_) return;
  std::optional<records::Wallet> old_wallet;
  if (const auto* known = std::get_if<GatewaySignIn::WithDetails>(&gateway_sign_in_.value))
    old_wallet = known->account.wallet;
  // A newer turn's read replaces one still waiting.
  account_refresh_task_ =
      cx.spawn([weak_core = std::weak_ptr(core_), account = ui_state_.account, old_wallet](
                   toolkit::WeakEntity<Workspace> self,
                   toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        co_await acx.timer(ACCOUNT_READ_DELAY);
        const WhoamiOutcome first = co_await read_core_account(weak_core);
        apply_account_read(self, acx, account, first);
        // The turn's cost may reach the wallet a little later: one more read, never two.
        if (!sign_in::read_account_again(old_wallet, first)) co_return;
        co_await acx.timer(ACCOUNT_READ_AGAIN_DELAY);
        const WhoamiOutcome second = co_await read_core_account(weak_core);
        apply_account_read(self, acx, account, second);
      });
}

void Workspace::open_sign_in_address(const std::string& address, Cx& cx) {
  // The address may come from a core on another computer: only a web page is opened.
  auto checked = sign_in::checked_sign_in_address(address);
  if (!checked) {
    show_notice(2, std::move(checked.error().text), cx);
    return;
  }
  open_checked_address(std::move(*checked), cx);
}

void Workspace::read_sign_in_and_remote_control_when_ready(Cx& cx) {
  poll_gateway_sign_in(cx);
  if (remote_control_on_ || ui_state_.remote_on_start) {
    set_remote_control(true, cx);
    return;
  }
  remote_status_task_ = request_core(
      "remoteControl/status/read", nullptr,
      [](Workspace& ws, CoreAnswer answer, Cx& cx) {
        ws.on_remote_status_read(std::move(answer), cx);
      },
      cx);
}

}  // namespace kestrov_ide::workspace
