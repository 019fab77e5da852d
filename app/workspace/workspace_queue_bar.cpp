// The prompts waiting for a busy session: their durable copy in desktop.db, their return after
// a restart, the queue bar's moves, removals and steers, and the bar itself.
#include <utility>

#include <fmt/format.h>

#include "app/workspace/desk/queue/queue_bar.h"
#include "app/workspace/local_stores.h"
#include "app/workspace/prompt/prompt_message.h"
#include "app/workspace/prompt/queued_prompt_record.h"
#include "app/workspace/workspace.h"
#include "engine/api/engine.h"
#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace api = kestrov_ide_engine::api;
using api::EngineError;
using api::EngineKind;

void Workspace::store_queued_row(std::size_t position) {
  if (!local_stores_ || !local_stores_->store) return;
  const prompt::QueuedPrompt& queued = send_queue_.prompts()[position];
  const kestrov_runtime::OutboxEntry* record = send_queue_.outbox_entry(queued.number);
  if (!record) return;
  kestrov_runtime::OutboxEntry entry = *record;
  entry.payload = prompt::queued_prompt_payload(queued);
  if (entry.payload->empty()) entry.payload.reset();
  // The prompt stays queued in memory whatever the disk says.
  if (auto saved = local_stores_->store->save_outbox_entry(
          entry.to_row(send_queue_.sort_order_at(position)));
      !saved)
    kestrov_kernel::log::warn("kestrov_ide::workspace", "queued prompt not stored: {}",
                              saved.error().text());
}

void Workspace::drop_queued_row(std::uint64_t number) {
  if (!local_stores_ || !local_stores_->store) return;
  if (auto deleted = local_stores_->store->delete_outbox_entry(prompt::queued_prompt_id(number));
      !deleted)
    kestrov_kernel::log::warn("kestrov_ide::workspace", "queued prompt not removed: {}",
                              deleted.error().text());
}

void Workspace::store_session_queue_rows(const std::string& key) {
  for (std::size_t i = 0; i < send_queue_.prompts().size(); ++i)
    if (send_queue_.prompts()[i].session_key == key) store_queued_row(i);
}

void Workspace::restore_send_queue() {
  if (!local_stores_) return;
  for (const kestrov_runtime::OutboxEntry& entry : local_stores_->outbox.entries()) {
    if (entry.status == kestrov_runtime::OutboxStatus::Delivered) continue;
    if (auto queued = prompt::queued_prompt_from_outbox(entry))
      send_queue_.restore(std::move(*queued), entry, false);
  }
}

void Workspace::move_queued_prompt(std::uint64_t number, int step, Cx& cx) {
  if (auto moved = send_queue_.move(number, step)) {
    store_queued_row(moved->first);
    store_queued_row(moved->second);
  }
  cx.notify();
}

void Workspace::remove_queued_prompt(std::uint64_t number, Cx& cx) {
  if (send_queue_.take(number)) drop_queued_row(number);
  cx.notify();
}

void Workspace::steer_queued_prompt(std::uint64_t number, Cx& cx) {
  const prompt::QueuedPrompt* queued = send_queue_.find(number);
  if (!queued) return;
  const std::string key = queued->session_key;
  SessionState* session = session_state(key);
  const std::optional<std::string> turn = session ? session->timeline.running_turn() : std::nullopt;
  if (!turn) {
    // A free session sends it as its next prompt.
    send_queue_.move_to_front(number);
    store_session_queue_rows(key);
    send_next_queued(key, cx);
    cx.notify();
    return;
  }
  if (queued->engine != EngineKind::Core) return;

  prompt::QueuedPrompt steered = *send_queue_.take(number);
  drop_queued_row(number);
  std::string entry = session->timeline.push_local_message(
      steered.display_text, prompt::attachment_labels(steered.attachments));
  ++timeline_generation_;
  if (current_session_ == key) timeline_list_.scroll_to_end();
  cx.notify();
  cx.spawn([engine = engine_for(EngineKind::Core), key, turn = *turn, entry,
            steered = std::move(steered)](
               toolkit::WeakEntity<Workspace> self,
               toolkit::AsyncApp acx) mutable -> boost::asio::awaitable<void> {
      auto sent = co_await engine->steer_turn(
          key, turn, prompt::build_prompt_with_context(steered.text, steered.attachments));
      if (sent) co_return;
      (void)self.update(acx, [&](Workspace& ws, Cx& cx) {
        ws.return_failed_steer(std::move(steered), entry, sent.error(), cx);
      });
    }).detach();
}

void Workspace::return_failed_steer(prompt::QueuedPrompt steered, const std::string& local_entry,
                                    const EngineError& error, Cx& cx) {
  const std::string key = steered.session_key;
  if (SessionState* session = session_state(key)) {
    session->timeline.remove(local_entry);
    ++timeline_generation_;
  }
  // It waits again, first in its session's line.
  kestrov_runtime::OutboxEntry record{.id = prompt::queued_prompt_id(steered.number),
                                      .session_id = key,
                                      .prompt = steered.display_text};
  send_queue_.restore(std::move(steered), std::move(record), true);
  store_session_queue_rows(key);
  show_notice(2,
              fmt::format(fmt::runtime(kestrov_kernel::tr("Chưa chèn được tin nhắn: {}",
                                                          "The message was not steered in: {}")),
                          error.text()),
              cx);
  // The turn may have ended meanwhile.
  send_next_queued(key, cx);
}

toolkit::AnyElement Workspace::render_queue_bar(const ChatAreaValues& values, toolkit::Window&,
                                                Cx& cx) {
  if (!values.session_key) return {};
  const std::string& key = *values.session_key;
  std::vector<const prompt::QueuedPrompt*> waiting;
  for (const prompt::QueuedPrompt& queued : send_queue_.prompts())
    if (queued.session_key == key) waiting.push_back(&queued);
  if (waiting.empty()) return {};
  const SessionState* session = session_state(key);
  const bool running = session && session->timeline.running_turn().has_value();

  desk::QueueBarActions actions{
      .move =
          [self = cx.weak_entity()](std::uint64_t number, int step, toolkit::App& app) {
            (void)self.update(
                app, [&](Workspace& ws, Cx& cx) { ws.move_queued_prompt(number, step, cx); });
          },
      .steer =
          [self = cx.weak_entity()](std::uint64_t number, toolkit::App& app) {
            (void)self.update(app,
                              [&](Workspace& ws, Cx& cx) { ws.steer_queued_prompt(number, cx); });
          },
      .remove =
          [self = cx.weak_entity()](std::uint64_t number, toolkit::App& app) {
            (void)self.update(app,
                              [&](Workspace& ws, Cx& cx) { ws.remove_queued_prompt(number, cx); });
          },
  };
  return desk::render_queue_bar(waiting, running, actions, cx.app());
}

}  // namespace kestrov_ide::workspace
