#include "engine/timeline/timeline_item.h"

namespace kestrov_ide_engine::timeline {

TimelineItem timeline_entry_from_item(const TimelineItem& item) {
  return item;
}

}  // namespace kestrov_ide_engine::timeline
