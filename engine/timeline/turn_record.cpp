#include "engine/timeline/turn_record.h"

namespace kestrov_ide_engine::timeline {

TurnRecord TurnRecord::from_stored_turn(std::string id, std::string_view outcome,
                                        std::optional<std::string> error,
                                        std::vector<std::pair<std::string, TimelineItem>> items,
                                        std::optional<std::uint64_t> started_at,
                                        std::optional<std::uint64_t> completed_at) {
  TurnRecord turn;
  turn.started_at = started_at;
  turn.completed_at = completed_at;
  turn.id = std::move(id);
  turn.items = std::move(items);
  if (error) turn.error = TurnError{std::move(*error), std::nullopt};
  turn.status = outcome == "failed"        ? TURN_FAILED
                : outcome == "interrupted" ? TURN_INTERRUPTED
                                           : TURN_COMPLETED;
  return turn;
}

}  // namespace kestrov_ide_engine::timeline
