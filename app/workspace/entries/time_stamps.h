#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/element.h"

// The small time labels of entries ("5 minutes ago") with the full date in a tooltip, in
// the computer's time zone.
namespace kestrov_ide::workspace::entries {

// An instant and its local calendar day and time of day.
struct LocalDateTime {
  std::int64_t instant = 0;  // seconds since the Unix epoch
  std::chrono::year_month_day date{};
  int hour = 0;
  int minute = 0;
};

// `seconds` in the local time zone; none when it is no representable date.
std::optional<LocalDateTime> local_date_time(std::int64_t seconds);

// How long ago `stamp` was, seen at `now`: "Just now" (also for a stamp in the future),
// minutes, hours, "Yesterday", days, then the date ("Mar 5", with the year when it differs).
std::string relative_time_label(const LocalDateTime& stamp, const LocalDateTime& now, bool english);
// "Monday, March 5, 2024 at 14:05" / "Thứ Hai, 5 tháng 3, 2024 lúc 14:05".
std::string full_date_label(const LocalDateTime& stamp, bool english);

// The small time label of an entry ("stamp-{key}") with the full date as its tooltip; none
// when `seconds` is no representable local time.
std::optional<toolkit::AnyElement> render_time_stamp(std::string_view key, std::int64_t seconds,
                                                     const EntryContext& ctx,
                                                     toolkit::Window& window);

// The time label of the message `key` from the time the shown session recorded for it; none
// when no session is shown or no time was recorded.
std::optional<toolkit::AnyElement> message_time_stamp(std::string_view key, const EntryContext& ctx,
                                                      toolkit::Window& window);

}  // namespace kestrov_ide::workspace::entries
