#include <chrono>

#include "app/workspace/events/turn_notes.h"
#include "app/workspace/workspace.h"

namespace kestrov_ide::workspace {

void Workspace::note_turn_event(const kestrov_ide_engine::api::EngineEvent& event) {
  using kestrov_ide_engine::api::EngineEvent;
  if (const auto* request = event.get_if<EngineEvent::CoreRequest>()) {
    if (request->thread_id && request->method == "model/rerouted")
      events::note_model_reroute(turn_notes_[*request->thread_id], request->params);
    return;
  }
  if (const auto* usage = event.get_if<EngineEvent::TokenUsageUpdated>()) {
    events::UsageContext context;
    if (auto it = sessions_.find(usage->thread_id); it != sessions_.end()) {
      const auto& timeline = it->second.timeline;
      // A timeline that never had counts holds zeros.
      if (timeline.token_usage() != kestrov_ide_engine::api::TokenUsageSummary{})
        context.previous = timeline.token_usage();
      context.turn = timeline.running_turn();
      if (!context.turn) {
        for (auto entry = timeline.entries().rbegin(); entry != timeline.entries().rend(); ++entry)
          if (entry->turn_id) {
            context.turn = entry->turn_id;
            break;
          }
      }
    }
    const auto since_1970 = std::chrono::system_clock::now().time_since_epoch();
    context.now = since_1970.count() < 0
                      ? 0
                      : static_cast<std::uint64_t>(
                            std::chrono::duration_cast<std::chrono::seconds>(since_1970).count());
    // The model and its prices are known once the model choice reports them per session.
    events::note_token_usage(turn_notes_[usage->thread_id], usage->usage, context);
    return;
  }
  if (const auto* item = event.get_if<EngineEvent::ItemUpdated>()) {
    const auto* marker = item->item.get_if<kestrov_ide_engine::timeline::TimelineItem::Marker>();
    if (!marker || marker->kind != kestrov_ide_engine::timeline::MarkerKind::Compacted ||
        !item->completed)
      return;
    std::optional<std::int64_t> before;
    if (auto it = sessions_.find(item->thread_id); it != sessions_.end())
      before = it->second.timeline.token_usage().last_total_tokens;
    events::note_compaction(turn_notes_[item->thread_id], item->item_id, before);
  }
}

}  // namespace kestrov_ide::workspace
