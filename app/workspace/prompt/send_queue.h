#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/session_state.h"
#include "engine/api/engine_kind.h"
#include "runtime/outbox.h"

namespace kestrov_ide::workspace::prompt {

// A prompt that waits for its busy session.
struct QueuedPrompt {
  std::string session_key;
  std::string text;          // what is sent
  std::string display_text;  // what the conversation shows
  std::vector<ComposerAttachment> attachments;
  std::optional<std::string> command;
  std::uint64_t number = 0;  // the prompt's id is "q-{number}"
  kestrov_ide_engine::api::EngineKind engine = kestrov_ide_engine::api::EngineKind::Core;

  bool operator==(const QueuedPrompt&) const = default;
};

// The prompts waiting for their sessions, all sessions in one list in order of arrival, and
// the outbox record of each, in the same order within each session. A prompt leaves the
// queue when its send starts, so every prompt here is waiting.
class SendQueue {
 public:
  // Queues `prompt` under a new number (the first is 1) and returns that number. An empty
  // display text shows the text.
  std::uint64_t push(QueuedPrompt prompt, std::int64_t now_ms);
  // Puts back a prompt queued before (a restart, a steer that failed) under its own number,
  // at the end or before the session's other prompts; later numbers stay above it.
  void restore(QueuedPrompt prompt, kestrov_runtime::OutboxEntry entry, bool first_of_session);
  // Takes the session's oldest waiting prompt out of the queue and the outbox.
  std::optional<QueuedPrompt> take_next(const std::string& session_key);
  // Takes the prompt `number` out of the queue and the outbox.
  std::optional<QueuedPrompt> take(std::uint64_t number);
  // Swaps the prompt `number` with its neighbour among its session's prompts, `step` -1
  // towards the front or +1 towards the back. The list positions of the two prompts, or
  // none when there is no such prompt or neighbour.
  std::optional<std::pair<std::size_t, std::size_t>> move(std::uint64_t number, int step);
  // Moves the prompt `number` to the front of its session's prompts; false without it.
  bool move_to_front(std::uint64_t number);
  // A session took a new key: its prompts follow it.
  void rekey(const std::string& old_key, const std::string& new_key);

  const QueuedPrompt* find(std::uint64_t number) const;
  // The outbox record of the prompt `number`; null when it is not queued.
  const kestrov_runtime::OutboxEntry* outbox_entry(std::uint64_t number) const;
  // The stored order of the prompt at list position `position`: the numbers of all queued
  // prompts, smallest first, give the positions their orders, so a moved prompt keeps its
  // place across a restart and a new one (a higher number) comes after every other.
  std::int64_t sort_order_at(std::size_t position) const;

  const std::vector<QueuedPrompt>& prompts() const { return prompts_; }
  const kestrov_runtime::Outbox& outbox() const { return outbox_; }

 private:
  std::vector<QueuedPrompt> prompts_;
  kestrov_runtime::Outbox outbox_;
  std::uint64_t counter_ = 0;
};

// "q-{number}".
std::string queued_prompt_id(std::uint64_t number);

}  // namespace kestrov_ide::workspace::prompt
