#include <algorithm>
#include <iterator>

#include "engine/mapping/loaded_thread.h"

#include "engine/mapping/item_mapping.h"
#include "engine/mapping/thread_list_paging.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

namespace {

// Trimmed and lower-cased in ASCII; none when nothing is left.
std::optional<std::string> cleaned_word(const std::optional<std::string>& word) {
  if (!word) return std::nullopt;
  std::string cleaned = kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(*word));
  if (cleaned.empty()) return std::nullopt;
  return cleaned;
}

records::ServiceTier service_tier_named(const std::optional<std::string>& word) {
  auto tier = cleaned_word(word);
  if (!tier) return records::ServiceTier::Unknown;
  if (*tier == "default") return records::ServiceTier::Default;
  if (*tier == "fast" || *tier == "priority") return records::ServiceTier::Fast;
  return records::ServiceTier::Unknown;
}

// The core's times are whole seconds; a negative one stands for no time.
std::optional<std::uint64_t> seconds(std::optional<std::int64_t> time) {
  if (!time || *time < 0) return std::nullopt;
  return static_cast<std::uint64_t>(*time);
}

std::uint8_t turn_status(protocol::TurnStatus status) {
  switch (status) {
    case protocol::TurnStatus::Interrupted:
      return timeline::TURN_INTERRUPTED;
    case protocol::TurnStatus::Failed:
      return timeline::TURN_FAILED;
    case protocol::TurnStatus::InProgress:
      return timeline::TURN_OPEN;
    case protocol::TurnStatus::Completed:
    case protocol::TurnStatus::Unknown:
      break;
  }
  return timeline::TURN_COMPLETED;
}

}  // namespace

timeline::TurnRecord convert_turn(protocol::Turn turn) {
  timeline::TurnRecord record;
  record.started_at = seconds(turn.started_at);
  record.completed_at = seconds(turn.completed_at);
  record.id = std::move(turn.id);
  record.items.reserve(turn.items.size());
  for (const kestrov_kernel::Json& item : turn.items) {
    MappedItem mapped = map_thread_item(item);
    record.items.emplace_back(std::move(mapped.id), std::move(mapped.item));
  }
  if (turn.error) record.error = timeline::TurnError{std::move(turn.error->message), std::nullopt};
  record.status = turn_status(turn.status);
  return record;
}

records::LoadedThread loaded_thread_from_resume(protocol::ThreadResumeResponse answer) {
  records::LoadedThread loaded;
  loaded.summary = clone_thread_record(answer.thread, answer.model);
  loaded.reasoning_effort = cleaned_word(answer.reasoning_effort ? answer.reasoning_effort
                                                                 : answer.thread.reasoning_effort);
  loaded.service_tier = service_tier_named(answer.service_tier);
  std::vector<protocol::Turn> turns;
  if (answer.initial_turns_page) {
    turns.assign(std::make_move_iterator(answer.initial_turns_page->data.rbegin()),
                 std::make_move_iterator(answer.initial_turns_page->data.rend()));
  } else {
    turns = std::move(answer.thread.turns);
  }
  loaded.turns.reserve(turns.size());
  for (protocol::Turn& turn : turns) loaded.turns.push_back(convert_turn(std::move(turn)));
  return loaded;
}

}  // namespace kestrov_ide_engine::mapping
