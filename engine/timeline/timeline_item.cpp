#include "engine/timeline/timeline_item.h"

namespace kestrov_ide_engine::timeline {

TimelineItem::TimelineItem(const TimelineItem& other) = default;
TimelineItem::TimelineItem(TimelineItem&& other) noexcept = default;
TimelineItem& TimelineItem::operator=(const TimelineItem& other) = default;
TimelineItem& TimelineItem::operator=(TimelineItem&& other) noexcept = default;
TimelineItem::~TimelineItem() = default;
bool TimelineItem::operator==(const TimelineItem& other) const = default;

TimelineItem timeline_entry_from_item(const TimelineItem& item) {
  return item;
}

}  // namespace kestrov_ide_engine::timeline
