#include "app/workspace/prompt/send_queue.h"

#include <algorithm>
#include <utility>

namespace kestrov_ide::workspace::prompt {

std::string queued_prompt_id(std::uint64_t number) {
  return "q-" + std::to_string(number);
}

std::uint64_t SendQueue::push(QueuedPrompt prompt, std::int64_t now_ms) {
  prompt.number = ++counter_;
  if (prompt.display_text.empty()) prompt.display_text = prompt.text;
  outbox_.push_back(OutboxEntry{.id = queued_prompt_id(prompt.number),
                                .session_id = prompt.session_key,
                                .prompt = prompt.display_text,
                                .attempts = 0,
                                .created_at_ms = std::max<std::int64_t>(now_ms, 0)});
  prompts_.push_back(std::move(prompt));
  return counter_;
}

std::optional<QueuedPrompt> SendQueue::take_next(const std::string& session_key) {
  auto it = std::find_if(prompts_.begin(), prompts_.end(),
                         [&](const QueuedPrompt& p) { return p.session_key == session_key; });
  if (it == prompts_.end()) return std::nullopt;
  QueuedPrompt next = std::move(*it);
  prompts_.erase(it);
  std::erase_if(outbox_,
                [&](const OutboxEntry& e) { return e.id == queued_prompt_id(next.number); });
  return next;
}

void SendQueue::rekey(const std::string& old_key, const std::string& new_key) {
  for (QueuedPrompt& p : prompts_)
    if (p.session_key == old_key) p.session_key = new_key;
  for (OutboxEntry& e : outbox_)
    if (e.session_id == old_key) e.session_id = new_key;
}

}  // namespace kestrov_ide::workspace::prompt
