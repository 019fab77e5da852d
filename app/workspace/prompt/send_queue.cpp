#include "app/workspace/prompt/send_queue.h"

#include <algorithm>
#include <utility>

namespace kestrov_ide::workspace::prompt {

namespace {

// The positions in `prompts` of the session's prompts, in list order.
std::vector<std::size_t> session_positions(const std::vector<QueuedPrompt>& prompts,
                                           const std::string& session_key) {
  std::vector<std::size_t> positions;
  for (std::size_t i = 0; i < prompts.size(); ++i)
    if (prompts[i].session_key == session_key) positions.push_back(i);
  return positions;
}

}  // namespace

std::string queued_prompt_id(std::uint64_t number) {
  return "q-" + std::to_string(number);
}

std::uint64_t SendQueue::push(QueuedPrompt prompt, std::int64_t now_ms) {
  prompt.number = ++counter_;
  if (prompt.display_text.empty()) prompt.display_text = prompt.text;
  outbox_.push(kestrov_runtime::OutboxEntry{.id = queued_prompt_id(prompt.number),
                                            .session_id = prompt.session_key,
                                            .prompt = prompt.display_text,
                                            .created_at_ms = std::max<std::int64_t>(now_ms, 0)});
  prompts_.push_back(std::move(prompt));
  return counter_;
}

void SendQueue::restore(QueuedPrompt prompt, kestrov_runtime::OutboxEntry entry,
                        bool first_of_session) {
  counter_ = std::max(counter_, prompt.number);
  const std::string key = prompt.session_key;
  entry.id = queued_prompt_id(prompt.number);
  entry.session_id = key;
  outbox_.push(std::move(entry));
  prompts_.push_back(std::move(prompt));
  if (!first_of_session) return;
  std::vector<std::size_t> positions = session_positions(prompts_, key);
  if (positions.size() < 2) return;
  QueuedPrompt moved = std::move(prompts_.back());
  prompts_.pop_back();
  prompts_.insert(prompts_.begin() + static_cast<std::ptrdiff_t>(positions.front()),
                  std::move(moved));
  (void)outbox_.move_entry(key, positions.size() - 1, 0);
}

std::optional<QueuedPrompt> SendQueue::take_next(const std::string& session_key) {
  auto it = std::find_if(prompts_.begin(), prompts_.end(),
                         [&](const QueuedPrompt& p) { return p.session_key == session_key; });
  if (it == prompts_.end()) return std::nullopt;
  return take(it->number);
}

std::optional<QueuedPrompt> SendQueue::take(std::uint64_t number) {
  auto it = std::find_if(prompts_.begin(), prompts_.end(),
                         [&](const QueuedPrompt& p) { return p.number == number; });
  if (it == prompts_.end()) return std::nullopt;
  QueuedPrompt taken = std::move(*it);
  prompts_.erase(it);
  outbox_.remove(queued_prompt_id(number));
  return taken;
}

std::optional<std::pair<std::size_t, std::size_t>> SendQueue::move(std::uint64_t number, int step) {
  const QueuedPrompt* prompt = find(number);
  if (!prompt || (step != -1 && step != 1)) return std::nullopt;
  const std::string key = prompt->session_key;
  std::vector<std::size_t> positions = session_positions(prompts_, key);
  const auto at = static_cast<std::size_t>(
      std::find_if(positions.begin(), positions.end(),
                   [&](std::size_t i) { return prompts_[i].number == number; }) -
      positions.begin());
  if ((step < 0 && at == 0) || (step > 0 && at + 1 >= positions.size())) return std::nullopt;
  const std::size_t other = step < 0 ? at - 1 : at + 1;
  std::swap(prompts_[positions[at]], prompts_[positions[other]]);
  (void)outbox_.move_entry(key, at, other);
  return std::pair{positions[at], positions[other]};
}

bool SendQueue::move_to_front(std::uint64_t number) {
  if (!find(number)) return false;
  while (move(number, -1)) {
  }
  return true;
}

void SendQueue::rekey(const std::string& old_key, const std::string& new_key) {
  for (QueuedPrompt& p : prompts_)
    if (p.session_key == old_key) p.session_key = new_key;
  std::vector<kestrov_runtime::OutboxEntry> entries = outbox_.entries();
  for (kestrov_runtime::OutboxEntry& e : entries)
    if (e.session_id == old_key) e.session_id = new_key;
  kestrov_runtime::Outbox renamed;
  for (kestrov_runtime::OutboxEntry& e : entries) renamed.push(std::move(e));
  outbox_ = std::move(renamed);
}

const QueuedPrompt* SendQueue::find(std::uint64_t number) const {
  auto it = std::find_if(prompts_.begin(), prompts_.end(),
                         [&](const QueuedPrompt& p) { return p.number == number; });
  return it == prompts_.end() ? nullptr : &*it;
}

const kestrov_runtime::OutboxEntry* SendQueue::outbox_entry(std::uint64_t number) const {
  const std::string id = queued_prompt_id(number);
  for (const kestrov_runtime::OutboxEntry& entry : outbox_.entries())
    if (entry.id == id) return &entry;
  return nullptr;
}

std::int64_t SendQueue::sort_order_at(std::size_t position) const {
  std::vector<std::uint64_t> numbers;
  numbers.reserve(prompts_.size());
  for (const QueuedPrompt& p : prompts_) numbers.push_back(p.number);
  std::sort(numbers.begin(), numbers.end());
  return position < numbers.size() ? static_cast<std::int64_t>(numbers[position]) : 0;
}

}  // namespace kestrov_ide::workspace::prompt
