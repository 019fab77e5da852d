#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/conversation/timeline.h"

namespace kestrov_ide::workspace::turn_cards {

// The timeline's entries at `indices`, in order; an index past the end is skipped.
std::vector<const kestrov_ide_engine::conversation::TimelineEntry*> card_entries(
    const kestrov_ide_engine::conversation::Timeline& timeline,
    std::span<const std::size_t> indices);

}  // namespace kestrov_ide::workspace::turn_cards
