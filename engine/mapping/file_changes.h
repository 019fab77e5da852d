#pragma once

// Changed files of a file change, as the timeline keeps them.

#include <string_view>
#include <vector>

#include "engine/protocol/item_parts.h"
#include "engine/timeline/timeline_item.h"

namespace kestrov_ide_engine::mapping {

// The change with its line counts: an added file counts every line of the diff text as
// added, a deleted one as removed; an update counts the "+" and "-" lines of its unified
// diff, leaving out the "+++" and "---" file headers. Counts saturate.
timeline::FileChange change_line_counts(std::string_view path, protocol::PatchChangeKind kind,
                                        std::string_view diff);

// Every wire change mapped, in order.
std::vector<timeline::FileChange> map_patch_changes(
    const std::vector<protocol::FileUpdateChange>& changes);

}  // namespace kestrov_ide_engine::mapping
