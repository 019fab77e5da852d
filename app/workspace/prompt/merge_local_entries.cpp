#include "app/workspace/prompt/merge_local_entries.h"

#include <string>
#include <utility>

namespace kestrov_ide::workspace::prompt {

using kestrov_ide_engine::conversation::Timeline;
using kestrov_ide_engine::conversation::TimelineEntry;

void merge_local_entries(Timeline& target, Timeline source) {
  std::uint64_t next = target.local_counter();
  for (TimelineEntry entry : source.entries()) {
    if (target.entry(entry.key)) {
      do {
        entry.key = "local:merged:" + std::to_string(++next);
      } while (target.entry(entry.key));
    }
    target.push(std::move(entry));
  }
}

}  // namespace kestrov_ide::workspace::prompt
