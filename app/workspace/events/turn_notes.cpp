#include "app/workspace/events/turn_notes.h"

#include <algorithm>
#include <utility>

namespace kestrov_ide::workspace::events {
namespace {

std::string string_member(const kestrov_kernel::Json& params, const char* name) {
  auto it = params.find(name);
  if (it == params.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

bool has_cache_miss(const std::vector<TurnNote>& notes) {
  return std::ranges::any_of(
      notes, [](const TurnNote& note) { return std::holds_alternative<CacheMiss>(note); });
}

CacheMissReason miss_reason(const TurnNotes& notes, const UsageContext& context,
                            std::uint64_t& idle_minutes) {
  if (notes.last_model && context.model && *notes.last_model != *context.model)
    return CacheMissReason::ModelChanged;
  if (notes.last_usage_time) {
    const std::int64_t idle =
        static_cast<std::int64_t>(context.now) - static_cast<std::int64_t>(*notes.last_usage_time);
    if (idle >= CACHE_WINDOW_SECONDS) {
      idle_minutes = static_cast<std::uint64_t>(idle / 60);
      return CacheMissReason::Idle;
    }
  }
  return CacheMissReason::NotKept;
}

}  // namespace

void note_model_reroute(TurnNotes& notes, const kestrov_kernel::Json& params) {
  if (!params.is_object()) return;
  const std::string turn = string_member(params, "turnId");
  if (turn.empty()) return;
  ModelRerouted note{string_member(params, "fromModel"), string_member(params, "toModel")};
  if (note.from == note.to) return;
  auto& list = notes.by_turn[turn];
  if (std::ranges::find(list, TurnNote(note)) != list.end()) return;
  list.emplace_back(std::move(note));
}

void note_token_usage(TurnNotes& notes, const kestrov_ide_engine::api::TokenUsageSummary& usage,
                      const UsageContext& context) {
  if (auto pending = std::exchange(notes.pending_compaction, std::nullopt)) {
    if (auto it = notes.compactions.find(*pending); it != notes.compactions.end())
      it->second.tokens_after = usage.last_total_tokens;
  }
  if (context.previous && context.turn) {
    const auto& previous = *context.previous;
    const std::int64_t cached =
        std::max<std::int64_t>(usage.cached_input_tokens - previous.cached_input_tokens, 0);
    const std::int64_t input = usage.input_tokens - previous.input_tokens;
    if (previous.cached_input_tokens >= 1 && input >= 30'000 && 10 * cached < input) {
      auto& list = notes.by_turn[*context.turn];
      if (!has_cache_miss(list)) {
        std::uint64_t idle_minutes = 0;
        const CacheMissReason reason = miss_reason(notes, context, idle_minutes);
        list.emplace_back(CacheMiss{.uncached_tokens = input - cached,
                                    .cost = context.cost,
                                    .reason = reason,
                                    .idle_minutes = idle_minutes});
      }
    }
  }
  notes.last_usage_time = context.now;
  if (context.model) notes.last_model = context.model;
}

void note_compaction(TurnNotes& notes, const std::string& item_id,
                     std::optional<std::int64_t> tokens_before) {
  if (notes.compactions.contains(item_id)) return;
  if (!tokens_before || *tokens_before < 1) return;
  notes.compactions.emplace(item_id, Compaction{.tokens_before = *tokens_before});
  notes.pending_compaction = item_id;
}

}  // namespace kestrov_ide::workspace::events
