#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/workspace/session_state.h"
#include "engine/api/engine_kind.h"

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

// The record kept of a waiting prompt so that it is not lost: its id, session and shown text.
struct OutboxEntry {
  std::string id;
  std::string session_id;
  std::string prompt;
  std::uint32_t attempts = 0;
  std::int64_t created_at_ms = 0;

  bool operator==(const OutboxEntry&) const = default;
};

// The prompts waiting for their sessions, all sessions in one list in order of arrival, and
// the outbox record of each.
class SendQueue {
 public:
  // Queues `prompt` under a new number (the first is 1) and returns that number. An empty
  // display text shows the text.
  std::uint64_t push(QueuedPrompt prompt, std::int64_t now_ms);
  // Takes the session's oldest waiting prompt out of the queue and the outbox.
  std::optional<QueuedPrompt> take_next(const std::string& session_key);
  // A session took a new key: its prompts follow it.
  void rekey(const std::string& old_key, const std::string& new_key);

  const std::vector<QueuedPrompt>& prompts() const { return prompts_; }
  const std::vector<OutboxEntry>& outbox() const { return outbox_; }

 private:
  std::vector<QueuedPrompt> prompts_;
  std::vector<OutboxEntry> outbox_;
  std::uint64_t counter_ = 0;
};

// "q-{number}".
std::string queued_prompt_id(std::uint64_t number);

}  // namespace kestrov_ide::workspace::prompt
