#include "app/workspace/turn_cards/card_entries.h"

namespace kestrov_ide::workspace::turn_cards {

std::vector<const kestrov_ide_engine::conversation::TimelineEntry*> card_entries(
    const kestrov_ide_engine::conversation::Timeline& timeline,
    std::span<const std::size_t> indices) {
  const auto& all = timeline.entries();
  std::vector<const kestrov_ide_engine::conversation::TimelineEntry*> group;
  group.reserve(indices.size());
  for (std::size_t index : indices) {
    if (index < all.size()) group.push_back(&all[index]);
  }
  return group;
}

}  // namespace kestrov_ide::workspace::turn_cards
