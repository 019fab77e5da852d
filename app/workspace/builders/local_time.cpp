#include "app/workspace/builders/local_time.h"

#include <time.h>

#include <charconv>
#include <chrono>

namespace kestrov_ide::workspace::builders {
namespace {

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> number_at(std::string_view text, std::size_t pos, std::size_t digits) {
  if (pos + digits > text.size()) return std::nullopt;
  int value = 0;
  const char* first = text.data() + pos;
  auto [end, error] = std::from_chars(first, first + digits, value);
  if (error != std::errc{} || end != first + digits) return std::nullopt;
  return value;
}

bool same_local_day(const tm& a, const tm& b) {
  return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

}  // namespace

std::optional<std::int64_t> parse_rfc3339(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() < 20 || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != 't' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  const auto year = number_at(text, 0, 4);
  const auto month = number_at(text, 5, 2);
  const auto day = number_at(text, 8, 2);
  const auto hour = number_at(text, 11, 2);
  const auto minute = number_at(text, 14, 2);
  const auto second = number_at(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second || *hour > 23 || *minute > 59 ||
      *second > 60)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(*year),
                                         std::chrono::month(static_cast<unsigned>(*month)),
                                         std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return std::nullopt;
  std::size_t pos = 19;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    const std::size_t digits = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    if (pos == digits) return std::nullopt;
  }
  std::int64_t offset = 0;
  const std::string_view zone = text.substr(pos);
  if (zone == "Z" || zone == "z") {
    offset = 0;
  } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
    const auto zone_hours = number_at(zone, 1, 2);
    const auto zone_minutes = number_at(zone, 4, 2);
    if (!zone_hours || !zone_minutes) return std::nullopt;
    offset = (*zone_hours * 60 + *zone_minutes) * 60 * (zone[0] == '-' ? -1 : 1);
  } else {
    return std::nullopt;
  }
  const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
  return days * 86400 + *hour * 3600 + *minute * 60 + *second - offset;
}

std::string format_short_local_time_at(std::string_view text, std::int64_t now_seconds) {
  const std::optional<std::int64_t> instant = parse_rfc3339(text);
  if (!instant) return std::string(text);
  const time_t at = static_cast<time_t>(*instant);
  const time_t now = static_cast<time_t>(now_seconds);
  tm local{};
  tm today{};
  if (localtime_r(&at, &local) == nullptr || localtime_r(&now, &today) == nullptr)
    return std::string(text);
  char buffer[32];
  const char* format = same_local_day(local, today) ? "%H:%M" : "%d/%m %H:%M";
  const std::size_t written = strftime(buffer, sizeof buffer, format, &local);
  return std::string(buffer, written);
}

std::string format_short_local_time(std::string_view text) {
  return format_short_local_time_at(text, std::chrono::duration_cast<std::chrono::seconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
}

}  // namespace kestrov_ide::workspace::builders
