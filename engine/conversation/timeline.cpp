#include "engine/conversation/timeline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/conversation/notices.h"
#include "engine/mapping/item_text.h"
#include "engine/timeline/output.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"
#include "kernel/time.h"

namespace kestrov_ide_engine::conversation {

namespace {

using api::EngineEvent;
using kestrov_kernel::trim_unicode;
using mapping::is_blank;

// A reasoning delta never makes more parts than this; a larger part index is a
// broken message, not a reason to allocate without bound.
constexpr std::uint64_t MAX_REASONING_PARTS = 4096;

constexpr std::string_view INIT_PROMPT_START = "Create an AGENTS.md";

std::uint64_t now_seconds() {
  return static_cast<std::uint64_t>(kestrov_kernel::now_ms() / 1000);
}

std::string_view file_component(std::string_view path) {
  std::size_t slash = path.find_last_of("/\\");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool has_separator(std::string_view path) {
  return path.find_first_of("/\\") != path.npos;
}

// Same length, and at each position the same path or the same file name.
bool attachments_match(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && file_component(a[i]) != file_component(b[i])) return false;
  return true;
}

bool is_local_key(std::string_view key) {
  return key.starts_with("local:");
}

const timeline::TimelineItem* item_of(const TimelineEntry& entry) {
  return entry.body.get_if<EntryBody::Item>();
}

template <class Kind>
const Kind* item_kind(const TimelineEntry& entry) {
  const timeline::TimelineItem* item = item_of(entry);
  return item ? item->get_if<Kind>() : nullptr;
}

template <class Kind>
Kind* item_kind(TimelineEntry& entry) {
  timeline::TimelineItem* item = entry.body.get_if<EntryBody::Item>();
  return item ? item->get_if<Kind>() : nullptr;
}

// Kinds that go above the answer a turn is still waiting for.
bool goes_before_answer(const timeline::TimelineItem& item) {
  return item.get_if<timeline::TimelineItem::Reasoning>() ||
         item.get_if<timeline::TimelineItem::HarnessTool>() ||
         item.get_if<timeline::TimelineItem::Tool>() ||
         item.get_if<timeline::TimelineItem::WebSearch>();
}

std::optional<std::string> non_empty(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<std::int64_t>::max();
  return sum;
}

std::int64_t positive(const std::optional<std::int64_t>& count) {
  return count && *count > 0 ? *count : 0;
}

// The user's item replaces a local or earlier user entry, keeping what the engine
// dropped: the text of an init command, a text the item lacks, and full paths.
void merge_user_item(timeline::TimelineItem::User& entry, timeline::TimelineItem::User item,
                     bool keep_text) {
  if (keep_text || (is_blank(item.text) && !is_blank(entry.text)))
    item.text = std::move(entry.text);
  if (item.attachments.empty()) {
    item.attachments = std::move(entry.attachments);
  } else if (attachments_match(item.attachments, entry.attachments)) {
    for (std::size_t i = 0; i < item.attachments.size(); ++i)
      if (!has_separator(item.attachments[i]) && has_separator(entry.attachments[i]))
        item.attachments[i] = std::move(entry.attachments[i]);
  }
  entry = std::move(item);
}

}  // namespace

std::string approval_key(std::uint64_t generation, const rpc::RequestId& request_id) {
  return fmt::format("approval:{}:{}", generation, request_id.to_string());
}

std::string send_error_text(std::string_view error) {
  if (error.find("already has an active writer") != std::string_view::npos)
    return std::string(kestrov_kernel::tr(
        "Phiên này đang mở ở một cửa sổ KESTROV khác (CLI hoặc VS Code). Hãy đóng phiên bên đó "
        "để gửi tiếp tại đây.",
        "This session is open in another KESTROV window (CLI or VS Code). Close it there to "
        "continue sending here."));
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Không gửi được tin nhắn: {}",
                                                     "Could not send the message: {}")),
                     error);
}

Timeline::Timeline(std::string thread_id) : thread_id_(std::move(thread_id)) {}

std::string Timeline::next_local_key(std::string_view prefix) {
  ++local_counter_;
  return fmt::format("{}{}", prefix, local_counter_);
}

std::optional<std::size_t> Timeline::position_of(std::string_view key) const {
  auto found = index_.find(key);
  if (found == index_.end()) return std::nullopt;
  // Only a broken invariant gets here; it is not recoverable.
  if (found->second >= entries_.size()) std::abort();
  return found->second;
}

const TimelineEntry* Timeline::entry(std::string_view key) const {
  std::optional<std::size_t> position = position_of(key);
  return position ? &entries_[*position] : nullptr;
}

TimelineEntry* Timeline::entry_mut(std::string_view key) {
  std::optional<std::size_t> position = position_of(key);
  return position ? &entries_[*position] : nullptr;
}

namespace {

// A reconnect warning of the turn is settled once something else of that turn arrives.
void resolve_reconnect_before(std::vector<TimelineEntry>& entries, const TimelineEntry& next) {
  if (next.body.get_if<EntryBody::Notice>() || next.body.get_if<EntryBody::TurnEnd>()) return;
  if (!next.turn_id || entries.empty()) return;
  TimelineEntry& last = entries.back();
  if (last.turn_id != next.turn_id) return;
  auto* notice = last.body.get_if<EntryBody::Notice>();
  if (notice && notice->level == NOTICE_WARNING &&
      is_reconnecting_notice(notice->text, notice->detail))
    notice->resolved = true;
}

}  // namespace

void Timeline::push(TimelineEntry entry) {
  resolve_reconnect_before(entries_, entry);
  index_.insert_or_assign(entry.key, entries_.size());
  entries_.push_back(std::move(entry));
}

void Timeline::insert_at(std::size_t position, TimelineEntry entry) {
  resolve_reconnect_before(entries_, entry);
  position = std::min(position, entries_.size());
  for (auto& [key, at] : index_)
    if (at >= position) ++at;
  index_.insert_or_assign(entry.key, position);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
}

void Timeline::remove(std::string_view key) {
  if (auto found = command_words_.find(key); found != command_words_.end())
    command_words_.erase(found);
  if (auto found = stamps_.find(key); found != stamps_.end()) stamps_.erase(found);
  if (auto found = reply_details_.find(key); found != reply_details_.end())
    reply_details_.erase(found);
  std::optional<std::size_t> position = position_of(key);
  if (!position) return;
  index_.erase(index_.find(key));
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*position));
  for (auto& [other, at] : index_)
    if (at > *position) --at;
}

void Timeline::rekey(std::string_view old_key, std::string_view new_key) {
  if (new_key.empty() || new_key == old_key || index_.contains(new_key)) return;
  std::string new_name(new_key);
  if (auto found = index_.find(old_key); found != index_.end()) {
    std::size_t position = found->second;
    index_.erase(found);
    entries_[position].key = new_name;
    index_.emplace(new_name, position);
  }
  if (auto found = command_words_.find(old_key); found != command_words_.end()) {
    command_words_.insert_or_assign(new_name, std::move(found->second));
    command_words_.erase(found);
  }
  if (auto found = stamps_.find(old_key); found != stamps_.end()) {
    stamps_.insert_or_assign(new_name, found->second);
    stamps_.erase(found);
  }
  if (auto found = reply_details_.find(old_key); found != reply_details_.end()) {
    reply_details_.try_emplace(new_name, std::move(found->second));
    reply_details_.erase(found);
  }
}

std::optional<std::size_t> Timeline::open_answer(const std::optional<std::string>& turn_id) const {
  if (!turn_id) return std::nullopt;
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const TimelineEntry& entry = entries_[i];
    if (entry.turn_id != turn_id || entry.settled) continue;
    const auto* agent = item_kind<timeline::TimelineItem::Agent>(entry);
    if (agent && agent->text.empty()) return i;
  }
  return std::nullopt;
}

void Timeline::place_before_open_answer(TimelineEntry entry) {
  if (std::optional<std::size_t> answer = open_answer(entry.turn_id))
    insert_at(*answer, std::move(entry));
  else
    push(std::move(entry));
}

bool Timeline::apply_event(const EngineEvent& event) {
  std::optional<std::string_view> thread = event.thread_id();
  if (!thread || *thread != thread_id_) return false;
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const EngineEvent::ThreadIdChanged& e) {
            thread_id_ = e.new_thread_id;
            return true;
          },
          [&](const EngineEvent::ThreadNameChanged& e) {
            std::string_view name = trim_unicode(e.name);
            if (name.empty()) return false;
            title_ = std::string(name);
            return true;
          },
          [&](const EngineEvent::TurnStarted& e) {
            running_turn_ = e.turn_id;
            return true;
          },
          [&](const EngineEvent::TurnCompleted& e) { return apply_turn_completed(e); },
          [&](const EngineEvent::ItemUpdated& e) { return apply_item_updated(e); },
          [&](const EngineEvent::TextDelta& e) { return apply_text_delta(e); },
          [&](const EngineEvent::ReasoningDelta& e) { return apply_reasoning_delta(e); },
          [&](const EngineEvent::CommandOutputDelta& e) { return apply_command_output(e); },
          [&](const EngineEvent::FileChangesUpdated& e) { return apply_file_changes(e); },
          [&](const EngineEvent::ApprovalRequested& e) { return apply_approval_requested(e); },
          [&](const EngineEvent::RequestResolved& e) { return apply_request_resolved(e); },
          [&](const EngineEvent::TokenUsageUpdated& e) {
            token_usage_ = e.usage;
            return true;
          },
          [&](const EngineEvent::ReplyDetails& e) {
            reply_details_.insert_or_assign(e.entry_key, e.details);
            return true;
          },
          [&](const EngineEvent::Notice& e) { return apply_notice(e); },
          // The rest (status, sign-in, activity, goals, raw requests) are not the
          // timeline's to show.
          [](const auto&) { return false; },
      },
      event.value);
}

bool Timeline::apply_turn_completed(const EngineEvent::TurnCompleted& event) {
  if (running_turn_ == event.turn_id) running_turn_.reset();
  const bool completed = event.outcome == api::TurnOutcome::Completed;
  for (TimelineEntry& entry : entries_) {
    if (entry.turn_id != event.turn_id) continue;
    entry.settled = true;
    if (auto* approval = entry.body.get_if<EntryBody::Approval>()) {
      if (std::holds_alternative<ApprovalState::Pending>(approval->state.value))
        approval->state.value = ApprovalState::Withdrawn{};
    } else if (auto* notice = entry.body.get_if<EntryBody::Notice>(); notice && completed) {
      if (notice->level == NOTICE_WARNING && is_reconnecting_notice(notice->text, notice->detail))
        notice->resolved = true;
    }
  }
  // The answer of the turn no longer shows when it was pushed.
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const TimelineEntry& entry = entries_[i];
    const auto* agent = item_kind<timeline::TimelineItem::Agent>(entry);
    if (entry.turn_id == event.turn_id && agent && !is_blank(agent->text)) {
      if (auto found = stamps_.find(entry.key); found != stamps_.end()) stamps_.erase(found);
      break;
    }
  }
  if (!completed) {
    std::string key = fmt::format("end:{}", event.turn_id);
    if (auto found = stamps_.find(key); found != stamps_.end()) stamps_.erase(found);
    push(TimelineEntry{
        .body = EntryBody::TurnEnd{event.error, static_cast<std::uint8_t>(event.outcome)},
        .key = std::move(key),
        .turn_id = event.turn_id,
        .settled = true,
    });
  }
  return true;
}

std::optional<std::string> Timeline::echoed_local_message(
    const timeline::TimelineItem::User& item) const {
  std::string_view trimmed = trim_unicode(item.text);
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const TimelineEntry& entry = entries_[i];
    if (!is_local_key(entry.key)) continue;
    const auto* user = item_kind<timeline::TimelineItem::User>(entry);
    if (!user) continue;
    if (user->text == item.text) return entry.key;
    std::string_view entry_trimmed = trim_unicode(user->text);
    if (!trimmed.empty()) {
      if (entry_trimmed == trimmed) return entry.key;
    } else if (entry_trimmed.empty() && attachments_match(user->attachments, item.attachments)) {
      return entry.key;
    }
  }
  // The init command sends a prompt of its own in place of what the user typed.
  if (!item.text.starts_with(INIT_PROMPT_START)) return std::nullopt;
  for (std::size_t i = entries_.size(); i-- > 0;) {
    const TimelineEntry& entry = entries_[i];
    if (!is_local_key(entry.key) || !item_kind<timeline::TimelineItem::User>(entry)) continue;
    auto word = command_words_.find(entry.key);
    if (word != command_words_.end() && word->second == "init") return entry.key;
  }
  return std::nullopt;
}

bool Timeline::apply_item_updated(const EngineEvent::ItemUpdated& event) {
  const auto* user_item = event.item.get_if<timeline::TimelineItem::User>();
  if (user_item) {
    if (std::optional<std::string> local = echoed_local_message(*user_item))
      rekey(*local, event.item_id);
  }
  std::optional<std::string> turn = non_empty(event.turn_id);
  if (TimelineEntry* entry = entry_mut(event.item_id)) {
    auto* user_entry = item_kind<timeline::TimelineItem::User>(*entry);
    if (user_item && user_entry) {
      auto word = command_words_.find(entry->key);
      bool keep_text = word != command_words_.end() && word->second == "init";
      merge_user_item(*user_entry, *user_item, keep_text);
    } else {
      entry->body = timeline_entry_from_item(event.item);
    }
    entry->settled = event.completed;
    if (!entry->turn_id) entry->turn_id = std::move(turn);
    return true;
  }
  if (user_item) {
    if (auto found = stamps_.find(event.item_id); found != stamps_.end()) stamps_.erase(found);
  }
  TimelineEntry entry{
      .body = timeline_entry_from_item(event.item),
      .key = event.item_id,
      .turn_id = std::move(turn),
      .settled = event.completed,
  };
  if (goes_before_answer(event.item))
    place_before_open_answer(std::move(entry));
  else
    push(std::move(entry));
  return true;
}

bool Timeline::apply_text_delta(const EngineEvent::TextDelta& event) {
  if (TimelineEntry* entry = entry_mut(event.item_id)) {
    if (auto* agent = item_kind<timeline::TimelineItem::Agent>(*entry)) {
      agent->text += event.delta;
      return true;
    }
    if (auto* plan = item_kind<timeline::TimelineItem::Plan>(*entry)) {
      plan->text += event.delta;
      return true;
    }
    return false;
  }
  push(TimelineEntry{
      .body = timeline::TimelineItem{timeline::TimelineItem::Agent{event.delta}},
      .key = event.item_id,
      .turn_id = running_turn_,
      .settled = false,
  });
  return true;
}

bool Timeline::apply_reasoning_delta(const EngineEvent::ReasoningDelta& event) {
  if (event.part_index >= MAX_REASONING_PARTS) return false;
  if (!index_.contains(event.item_id)) {
    place_before_open_answer(TimelineEntry{
        .body = timeline::TimelineItem{timeline::TimelineItem::Reasoning{}},
        .key = event.item_id,
        .turn_id = running_turn_,
        .settled = false,
    });
  }
  TimelineEntry* entry = entry_mut(event.item_id);
  auto* reasoning = entry ? item_kind<timeline::TimelineItem::Reasoning>(*entry) : nullptr;
  if (!reasoning) return false;
  entry->settled = false;
  if (reasoning->parts.size() <= event.part_index) reasoning->parts.resize(event.part_index + 1);
  reasoning->parts[event.part_index] += event.delta;
  return true;
}

bool Timeline::apply_command_output(const EngineEvent::CommandOutputDelta& event) {
  TimelineEntry* entry = entry_mut(event.item_id);
  auto* command = entry ? item_kind<timeline::TimelineItem::Command>(*entry) : nullptr;
  if (!command) return false;
  command->output += event.delta;
  timeline::keep_output_tail(command->output);
  return true;
}

bool Timeline::apply_file_changes(const EngineEvent::FileChangesUpdated& event) {
  if (TimelineEntry* entry = entry_mut(event.item_id)) {
    auto* files = item_kind<timeline::TimelineItem::Files>(*entry);
    if (!files) return false;
    timeline::replace_changes(files->changes, event.changes);
    return true;
  }
  push(TimelineEntry{
      .body = timeline::TimelineItem{timeline::TimelineItem::Files{event.changes,
                                                                   timeline::ItemStatus::Running}},
      .key = event.item_id,
      .turn_id = running_turn_,
      .settled = false,
  });
  return true;
}

bool Timeline::apply_approval_requested(const EngineEvent::ApprovalRequested& event) {
  std::string key = approval_key(event.request.generation, event.request.request_id);
  if (index_.contains(key)) return false;
  push(TimelineEntry{
      .body = EntryBody::Approval{ApprovalState{ApprovalState::Pending{}}, event.request},
      .key = std::move(key),
      .turn_id = non_empty(event.request.turn_id),
      .settled = false,
  });
  return true;
}

bool Timeline::apply_request_resolved(const EngineEvent::RequestResolved& event) {
  TimelineEntry* entry = entry_mut(approval_key(event.generation, event.request_id));
  auto* approval = entry ? entry->body.get_if<EntryBody::Approval>() : nullptr;
  if (!approval || !std::holds_alternative<ApprovalState::Pending>(approval->state.value))
    return false;
  approval->state.value = ApprovalState::Withdrawn{};
  entry->settled = true;
  return true;
}

bool Timeline::apply_notice(const EngineEvent::Notice& event) {
  if (!entries_.empty()) {
    TimelineEntry& last = entries_.back();
    auto* notice = last.body.get_if<EntryBody::Notice>();
    if (notice && last.turn_id == running_turn_ &&
        notice_repeats({notice->text, notice->detail, notice->level}, notice->resolved,
                       {event.text, event.detail, event.level})) {
      notice->history.push_back(
          NoticeVersion{std::move(notice->text), std::move(notice->detail), notice->level});
      notice->text = event.text;
      notice->detail = event.detail;
      notice->level = event.level;
      return true;
    }
  }
  push(TimelineEntry{
      .body = EntryBody::Notice{event.text, {}, event.detail, false, event.level},
      .key = next_local_key("notice:"),
      .turn_id = running_turn_,
      .settled = true,
  });
  return true;
}

bool Timeline::resolve_approval(const records::PendingApprovalKey& reference,
                                protocol::ApprovalDecision decision) {
  TimelineEntry* entry = entry_mut(approval_key(reference.generation, reference.request_id));
  auto* approval = entry ? entry->body.get_if<EntryBody::Approval>() : nullptr;
  if (!approval) return false;
  approval->state.value = ApprovalState::Answered{std::move(decision)};
  entry->settled = true;
  return true;
}

std::string Timeline::push_local_message(std::string text, std::vector<std::string> attachments) {
  std::string key = next_local_key("local:");
  push(TimelineEntry{
      .body = timeline::TimelineItem{timeline::TimelineItem::User{std::move(text),
                                                                  std::move(attachments)}},
      .key = key,
      .turn_id = std::nullopt,
      .settled = true,
  });
  stamps_.insert_or_assign(key, now_seconds());
  return key;
}

std::string Timeline::push_local_command_message(std::string_view command, std::string text,
                                                 std::vector<std::string> attachments) {
  std::string key = push_local_message(std::move(text), std::move(attachments));
  std::string_view word = trim_unicode(command);
  while (word.starts_with('/')) word.remove_prefix(1);
  if (!word.empty()) command_words_.insert_or_assign(key, kestrov_kernel::ascii_lower(word));
  return key;
}

bool Timeline::push_queued_message(std::optional<std::string_view> key,
                                   std::optional<std::string_view> turn_id, std::string_view text,
                                   const std::vector<std::string>& attachments,
                                   std::optional<std::string_view> command) {
  std::optional<std::string> turn =
      turn_id && !turn_id->empty() ? std::optional<std::string>(*turn_id) : std::nullopt;
  if (key) {
    if (TimelineEntry* entry = entry_mut(*key)) {
      if (turn && !entry->turn_id) entry->turn_id = turn;
      return false;
    }
  }
  // Only the newest entries can show a prompt that is being sent now.
  constexpr std::size_t LOOK_BACK = 12;
  std::string_view trimmed = trim_unicode(text);
  std::size_t first = entries_.size() > LOOK_BACK ? entries_.size() - LOOK_BACK : 0;
  for (std::size_t i = entries_.size(); i-- > first;) {
    const TimelineEntry& entry = entries_[i];
    if (turn && entry.turn_id && entry.turn_id != turn) continue;
    const auto* user = item_kind<timeline::TimelineItem::User>(entry);
    if (!user || trim_unicode(user->text) != trimmed) continue;
    if (!trimmed.empty() || attachments_match(user->attachments, attachments)) return false;
  }
  std::string new_key = command
                            ? push_local_command_message(*command, std::string(text), attachments)
                            : push_local_message(std::string(text), attachments);
  if (turn) entry_mut(new_key)->turn_id = std::move(turn);
  return true;
}

std::string Timeline::push_local_notice(std::uint8_t level, std::string text) {
  std::string key = next_local_key("local:notice:");
  push(TimelineEntry{
      .body = EntryBody::Notice{std::move(text), {}, std::nullopt, false, level},
      .key = key,
      .turn_id = std::nullopt,
      .settled = true,
  });
  return key;
}

Timeline Timeline::from_turns(std::string thread_id, std::vector<timeline::TurnRecord> turns) {
  Timeline timeline(std::move(thread_id));
  std::int64_t input_sum = 0;
  std::int64_t output_sum = 0;
  std::optional<std::int64_t> last_total;
  for (timeline::TurnRecord& turn : turns) {
    for (auto& [key, details] : turn.reply_details) {
      std::int64_t input = positive(details.input_tokens);
      std::int64_t output = positive(details.output_tokens);
      input_sum = saturating_add(input_sum, input);
      output_sum = saturating_add(output_sum, output);
      if (input > 0 || output > 0) last_total = saturating_add(input, output);
      timeline.reply_details_.insert_or_assign(std::move(key), std::move(details));
    }

    std::optional<std::size_t> first_user;
    std::optional<std::size_t> last_answer;
    for (std::size_t i = 0; i < turn.items.size(); ++i) {
      const timeline::TimelineItem& item = turn.items[i].second;
      if (!first_user && item.get_if<timeline::TimelineItem::User>()) first_user = i;
      const auto* agent = item.get_if<timeline::TimelineItem::Agent>();
      if (agent && !is_blank(agent->text)) last_answer = i;
    }
    for (std::size_t i = 0; i < turn.items.size(); ++i) {
      auto& [item_id, item] = turn.items[i];
      if (i == first_user && turn.started_at)
        timeline.stamps_.insert_or_assign(item_id, *turn.started_at);
      if (i == last_answer && turn.status != timeline::TURN_OPEN && turn.completed_at)
        timeline.stamps_.insert_or_assign(item_id, *turn.completed_at);
      timeline.push(TimelineEntry{
          .body = std::move(item), .key = std::move(item_id), .turn_id = turn.id, .settled = true});
    }

    if (turn.status == timeline::TURN_COMPLETED || turn.status == timeline::TURN_OPEN) continue;
    std::optional<std::uint64_t> stamp = turn.completed_at ? turn.completed_at : turn.started_at;
    auto push_stamped = [&](std::string key, EntryBody body) {
      if (stamp) timeline.stamps_.insert_or_assign(key, *stamp);
      timeline.push(TimelineEntry{
          .body = std::move(body), .key = std::move(key), .turn_id = turn.id, .settled = true});
    };
    if (turn.status == timeline::TURN_FAILED && turn.error && turn.error->detail) {
      push_stamped(
          fmt::format("trouble:{}", turn.id),
          EntryBody::Notice{turn.error->message, {}, turn.error->detail, false, NOTICE_ERROR});
    }
    std::optional<std::string> message;
    if (turn.error) message = std::move(turn.error->message);
    push_stamped(fmt::format("end:{}", turn.id),
                 EntryBody::TurnEnd{std::move(message), turn.status});
  }
  if (last_total) {
    timeline.token_usage_ = api::TokenUsageSummary{
        .context_window = std::nullopt,
        .input_tokens = input_sum,
        .cached_input_tokens = 0,
        .output_tokens = output_sum,
        .total_tokens = saturating_add(input_sum, output_sum),
        .last_total_tokens = *last_total,
    };
  }
  return timeline;
}

}  // namespace kestrov_ide_engine::conversation
