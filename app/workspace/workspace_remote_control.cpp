#include <string>
#include <utility>

#include "app/workspace/remote/remote_control_records.h"
#include "app/workspace/remote/remote_log.h"
#include "app/workspace/workspace.h"
#include "engine/core/core_client.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

// Remote Control of this computer through the local core: switching it on and off, its state
// with the activity log, the paired clients and the pairing offer.
namespace kestrov_ide::workspace {
namespace {

using events::RemoteView;
using kestrov_ide_engine::api::EngineError;

// The value of a Remote Control answer; a failed request shows its error instead. Every
// answer ends the switch under way.
const kestrov_kernel::Json* remote_answer(Workspace& ws, const Workspace::CoreAnswer& answer,
                                          Workspace::Cx& cx) {
  ws.remote_request_pending_ = false;
  if (!answer) {
    ws.show_notice(2, remote::remote_control_error(answer.error().text()), cx);
    return nullptr;
  }
  return &*answer;
}

bool ends_pairing(RemoteView state) {
  return state == RemoteView::None || state == RemoteView::Disabled;
}

}  // namespace

kestrov_kernel::Task<void> Workspace::request_core(std::string method, kestrov_kernel::Json params,
                                                   CoreAnswerStep done, Cx& cx) {
  return cx.spawn(
      [core = core_, method = std::move(method), params = std::move(params),
       done = std::move(done)](toolkit::WeakEntity<Workspace> self,
                               toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
        CoreAnswer answer = std::unexpected(EngineError::message(
            std::string(kestrov_kernel::tr("không có lõi cục bộ", "there is no local core"))));
        if (core) answer = co_await core->request(std::move(method), std::move(params));
        (void)self.update(acx, [&](Workspace& ws, Cx& cx) { done(ws, std::move(answer), cx); });
      });
}

void Workspace::set_remote_control(bool on, Cx& cx) {
  remote_control_on_ = on;
  remote_request_pending_ = true;
  cx.notify();
  request_core(
      on ? "remoteControl/enable" : "remoteControl/disable", remote::remote_toggle_params(),
      [](Workspace& ws, CoreAnswer answer, Cx& cx) {
        ws.on_remote_control_toggled(std::move(answer), cx);
      },
      cx)
      .detach();
}

void Workspace::on_remote_status_read(CoreAnswer answer, Cx& cx) {
  if (const auto* value = remote_answer(*this, answer, cx)) {
    // A reply without a known state is left unread.
    if (auto reply = remote::parse_remote_control_status(*value))
      set_remote_state(reply->status, std::move(reply->environment_id), cx);
  }
  cx.notify();
}

void Workspace::on_remote_control_toggled(CoreAnswer answer, Cx& cx) {
  const bool answered = answer.has_value();
  on_remote_status_read(std::move(answer), cx);
  if (answered && remote_view_ >= RemoteView::Connecting) refresh_remote_clients(cx);
}

void Workspace::on_remote_clients_listed(CoreAnswer answer, Cx& cx) {
  if (const auto* value = remote_answer(*this, answer, cx)) {
    remote_clients_ = remote::parse_remote_clients(*value);
    remote_clients_listed_ = true;
  }
  cx.notify();
}

void Workspace::on_remote_client_revoked(const std::string& display_name, CoreAnswer answer,
                                         Cx& cx) {
  if (remote_answer(*this, answer, cx)) {
    log_remote_event(remote::removed_client_line(display_name));
    refresh_remote_clients(cx);
  }
  cx.notify();
}

void Workspace::revoke_remote_client(const remote::RemoteClient& client, Cx& cx) {
  if (!remote_environment_id_) return;
  request_core(
      "remoteControl/client/revoke",
      remote::remote_client_revoke_params(*remote_environment_id_, client.client_id),
      [name = client.display_name](Workspace& ws, CoreAnswer answer, Cx& cx) {
        ws.on_remote_client_revoked(name, std::move(answer), cx);
      },
      cx)
      .detach();
}

void Workspace::set_remote_state(RemoteView state, std::optional<std::string> environment_id,
                                 Cx& cx) {
  const RemoteView previous = std::exchange(remote_view_, state);
  if (environment_id) remote_environment_id_ = std::move(environment_id);
  if (state != previous) {
    log_remote_event(remote::remote_status_line(state));
    if (state == RemoteView::Connected) refresh_remote_clients(cx);
  }
  // Off or unknown: nobody can pair with this computer.
  if (ends_pairing(state)) reset_remote_pairing();
  remote_request_pending_ = false;
  cx.notify();
}

void Workspace::log_remote_event(std::string message) {
  remote::push_remote_log(remote_log_, {remote::remote_log_time_now(), std::move(message)});
}

void Workspace::refresh_remote_clients(Cx& cx) {
  if (!remote_environment_id_) return;
  request_core(
      "remoteControl/client/list", remote::remote_client_list_params(*remote_environment_id_),
      [](Workspace& ws, CoreAnswer answer, Cx& cx) {
        ws.on_remote_clients_listed(std::move(answer), cx);
      },
      cx)
      .detach();
}

void Workspace::reset_remote_pairing() {
  pairing_offer_.reset();
  pairing_in_progress_ = false;
  pairing_task_ = {};
}

void Workspace::forget_remote_control_link(Cx& cx) {
  remote_status_task_ = {};
  remote_clients_.clear();
  remote_clients_listed_ = false;
  set_remote_state(RemoteView::None, std::nullopt, cx);
}

}  // namespace kestrov_ide::workspace
