#include "app/workspace/entries/time_stamps.h"
#include "app/workspace/entries/shared_builders.h"

#include <time.h>

#include <array>
#include <limits>

#include <fmt/format.h>

#include "app/kit/text_lines.h"
#include "kernel/bilingual.h"
#include "toolkit/element/div.h"
#include "widgets/overlay/tooltip.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

constexpr std::int64_t MINUTE = 60;
constexpr std::int64_t HOUR = 3'600;
constexpr std::int64_t DAY = 86'400;

// Monday first.
constexpr std::array<std::string_view, 7> WEEKDAYS_EN = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 7> WEEKDAYS_VI = {"Thứ Hai", "Thứ Ba",  "Thứ Tư",  "Thứ Năm",
                                                         "Thứ Sáu", "Thứ Bảy", "Chủ Nhật"};
constexpr std::array<std::string_view, 12> MONTHS_EN = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> MONTHS_SHORT_EN = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

unsigned month_number(const LocalDateTime& at) {
  return static_cast<unsigned>(at.date.month());
}
unsigned day_number(const LocalDateTime& at) {
  return static_cast<unsigned>(at.date.day());
}
int year_number(const LocalDateTime& at) {
  return static_cast<int>(at.date.year());
}

// "Mar 5" / "5 thg 3", with the year when it is not the year of `now`.
std::string date_label(const LocalDateTime& stamp, const LocalDateTime& now, bool english) {
  std::string date =
      english ? fmt::format("{} {}", MONTHS_SHORT_EN[month_number(stamp) - 1], day_number(stamp))
              : fmt::format("{} thg {}", day_number(stamp), month_number(stamp));
  if (stamp.date.year() == now.date.year()) return date;
  return fmt::format("{}, {}", date, year_number(stamp));
}

// "1 minute ago", "3 hours ago" / "3 giờ trước".
std::string ago_label(std::int64_t count, std::string_view unit_en, std::string_view unit_vi,
                      bool english) {
  if (!english) return fmt::format("{} {} trước", count, unit_vi);
  if (count == 1) return fmt::format("1 {} ago", unit_en);
  return fmt::format("{} {}s ago", count, unit_en);
}

}  // namespace

std::optional<LocalDateTime> local_date_time(std::int64_t seconds) {
  if (seconds < std::numeric_limits<time_t>::min() || seconds > std::numeric_limits<time_t>::max())
    return std::nullopt;
  const time_t at = static_cast<time_t>(seconds);
  tm local{};
  if (localtime_r(&at, &local) == nullptr) return std::nullopt;
  const std::chrono::year_month_day date{
      std::chrono::year(local.tm_year + 1900),
      std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
      std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  if (!date.ok()) return std::nullopt;
  return LocalDateTime{
      .instant = seconds, .date = date, .hour = local.tm_hour, .minute = local.tm_min};
}

std::string relative_time_label(const LocalDateTime& stamp, const LocalDateTime& now,
                                bool english) {
  const std::int64_t t = now.instant - stamp.instant;
  if (t < MINUTE) return std::string(english ? "Just now" : "Vừa xong");
  if (t < HOUR) return ago_label(t / MINUTE, "minute", "phút", english);
  if (t < DAY) return ago_label(t / HOUR, "hour", "giờ", english);
  const auto days = (std::chrono::sys_days(now.date) - std::chrono::sys_days(stamp.date)).count();
  if (days < 2) return std::string(english ? "Yesterday" : "Hôm qua");
  if (days < 7) return ago_label(days, "day", "ngày", english);
  return date_label(stamp, now, english);
}

std::string full_date_label(const LocalDateTime& stamp, bool english) {
  const unsigned weekday =
      std::chrono::weekday(std::chrono::sys_days(stamp.date)).iso_encoding() - 1;
  const std::string time = fmt::format("{:02}:{:02}", stamp.hour, stamp.minute);
  if (english)
    return fmt::format("{}, {} {}, {} at {}", WEEKDAYS_EN[weekday],
                       MONTHS_EN[month_number(stamp) - 1], day_number(stamp), year_number(stamp),
                       time);
  return fmt::format("{}, {} tháng {}, {} lúc {}", WEEKDAYS_VI[weekday], day_number(stamp),
                     month_number(stamp), year_number(stamp), time);
}

std::optional<toolkit::AnyElement> render_time_stamp(std::string_view key, std::int64_t seconds,
                                                     const EntryContext& ctx, toolkit::Window&) {
  const std::optional<LocalDateTime> stamp = local_date_time(seconds);
  if (!stamp) return std::nullopt;
  // A clock that cannot be read shows the stamp as new rather than no stamp.
  const LocalDateTime now = local_date_time(ctx.now_seconds).value_or(*stamp);
  const bool english = kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
  return toolkit::AnyElement(toolkit::div()
                                 .id(toolkit::ElementId(fmt::format("stamp-{}", key)))
                                 .flex()
                                 .flex_row()
                                 .flex_none()
                                 .items_center()
                                 .h(px(24))
                                 .padding_x(px(4))
                                 .text_size(px(11.5f))
                                 .text_color(entry_muted_color(ctx.app))
                                 .font_features(kit::TABULAR_FIGURES())
                                 .tooltip(widgets::tooltip_text(full_date_label(*stamp, english)))
                                 .child(relative_time_label(*stamp, now, english)));
}

std::optional<toolkit::AnyElement> message_time_stamp(std::string_view key, const EntryContext& ctx,
                                                      toolkit::Window& window) {
  if (!ctx.session_key) return std::nullopt;
  const auto& stamps = ctx.timeline.stamps();
  const auto found = stamps.find(key);
  if (found == stamps.end() ||
      found->second > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  return render_time_stamp(key, static_cast<std::int64_t>(found->second), ctx, window);
}

}  // namespace kestrov_ide::workspace::entries
