#include "app/workspace/entries/answer_flags.h"

#include <cstddef>
#include <optional>
#include <span>
#include <variant>

#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::entries {

namespace {

using conversation::EntryBody;
using conversation::TimelineEntry;
using Item = kestrov_ide_engine::timeline::TimelineItem;

const Item* item_of(const TimelineEntry& entry) {
  return entry.body.get_if<Item>();
}

template <class K>
const K* kind_of(const TimelineEntry& entry) {
  const Item* item = item_of(entry);
  return item ? item->get_if<K>() : nullptr;
}

bool is_user(const TimelineEntry& entry) {
  return kind_of<Item::User>(entry) != nullptr;
}

bool is_blank(std::string_view text) {
  return kestrov_kernel::trim_unicode(text).empty();
}

// An answer with text.
bool is_filled_answer(const TimelineEntry& entry) {
  const auto* agent = kind_of<Item::Agent>(entry);
  return agent && !is_blank(agent->text);
}

// What an entry after an answer in its turn does to the answer's being final.
enum class Follow { Continue, NotFinal, ToolLike };

Follow follow_effect(const TimelineEntry& entry) {
  return std::visit(kestrov_kernel::overloaded{
                        [](const Item& item) {
                          return std::visit(
                              kestrov_kernel::overloaded{
                                  [](const Item::Agent& agent) {
                                    return is_blank(agent.text) ? Follow::Continue
                                                                : Follow::NotFinal;
                                  },
                                  [](const Item::User&) { return Follow::NotFinal; },
                                  [](const Item::Reasoning&) { return Follow::Continue; },
                                  [](const Item::StepList&) { return Follow::Continue; },
                                  [](const Item::Marker&) { return Follow::Continue; },
                                  [](const Item::Unknown&) { return Follow::Continue; },
                                  [](const Item::HarnessTool&) { return Follow::ToolLike; },
                                  [](const Item::WebSearch&) { return Follow::ToolLike; },
                                  [](const Item::Plan&) { return Follow::NotFinal; },
                                  [](const Item::Command&) { return Follow::NotFinal; },
                                  [](const Item::Files&) { return Follow::NotFinal; },
                                  [](const Item::Tool&) { return Follow::NotFinal; },
                                  [](const Item::SubAgent&) { return Follow::NotFinal; },
                                  [](const Item::Image&) { return Follow::NotFinal; },
                              },
                              item.kind);
                        },
                        [](const EntryBody::LocalContext&) { return Follow::Continue; },
                        [](const EntryBody::Approval&) { return Follow::NotFinal; },
                        [](const EntryBody::Notice&) { return Follow::Continue; },
                        [](const EntryBody::Note&) { return Follow::Continue; },
                        [](const EntryBody::TurnEnd&) { return Follow::Continue; },
                    },
                    entry.body.value);
}

// The position of `entry` in `entries`: by address when it is one of them, else by key.
std::optional<std::size_t> position_of(std::span<const TimelineEntry> entries,
                                       const TimelineEntry& entry) {
  if (!entries.empty() && &entry >= entries.data() && &entry < entries.data() + entries.size())
    return static_cast<std::size_t>(&entry - entries.data());
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].key == entry.key) return i;
  return std::nullopt;
}

bool is_newest_answer(std::span<const TimelineEntry> entries, const TimelineEntry& entry) {
  for (std::size_t i = entries.size(); i-- > 0;)
    if (kind_of<Item::Agent>(entries[i])) return entries[i].key == entry.key;
  return false;
}

bool is_final_answer(std::span<const TimelineEntry> entries, std::size_t at,
                     const EntryContext& ctx) {
  const TimelineEntry& answer = entries[at];
  if (!answer.settled || !is_filled_answer(answer)) return false;
  std::size_t end = at + 1;  // the end of the answer's turn: the next prompt
  while (end < entries.size() && !is_user(entries[end])) ++end;
  if (ctx.running) {
    const std::optional<std::string>& running = ctx.timeline.running_turn();
    const bool last_turn = end == entries.size();
    if (!answer.turn_id && last_turn) return false;
    if (running && answer.turn_id == running) return false;
    if (running && last_turn) {
      for (std::size_t i = at; i < entries.size(); ++i)
        if (entries[i].turn_id == running) return false;
    }
  }
  std::size_t start = at;  // the first entry of the answer's turn
  while (start > 0 && !is_user(entries[start - 1])) --start;
  std::size_t answers = 0;
  for (std::size_t i = start; i < end; ++i)
    if (is_filled_answer(entries[i])) ++answers;
  for (std::size_t i = at + 1; i < end; ++i) {
    const TimelineEntry& next = entries[i];
    // An entry of another turn: this answer ended its own.
    if (answer.turn_id && next.turn_id && *answer.turn_id != *next.turn_id) return true;
    switch (follow_effect(next)) {
      case Follow::Continue:
        break;
      case Follow::ToolLike:
        if (answers != 1) return false;
        break;
      case Follow::NotFinal:
        return false;
    }
  }
  return true;
}

}  // namespace

bool answer_streams(const TimelineEntry& entry, const EntryContext& ctx) {
  return ctx.session_key && !entry.settled && ctx.running;
}

AnswerFlags answer_flags(const TimelineEntry& entry, const EntryContext& ctx) {
  AnswerFlags flags;
  if (!ctx.session_key) return flags;
  flags.streaming = answer_streams(entry, ctx);
  const std::span<const TimelineEntry> entries = ctx.timeline.entries();
  flags.newest = is_newest_answer(entries, entry);
  if (const std::optional<std::size_t> at = position_of(entries, entry))
    flags.final = is_final_answer(entries, *at, ctx);
  return flags;
}

}  // namespace kestrov_ide::workspace::entries
