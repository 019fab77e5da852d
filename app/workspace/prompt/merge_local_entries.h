#pragma once

#include "engine/conversation/timeline.h"

namespace kestrov_ide::workspace::prompt {

// Moves every entry of `source` to the end of `target`, in order. An entry whose key the
// target already holds takes the first free key "local:merged:{n}" above the target's local
// counter, so that nothing of either timeline is written over.
void merge_local_entries(kestrov_ide_engine::conversation::Timeline& target,
                         kestrov_ide_engine::conversation::Timeline source);

}  // namespace kestrov_ide::workspace::prompt
