#include "app/workspace/entries/time_stamps.h"

#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "app/workspace/entries/testing_entry_context.h"
#include "kernel/testing_language.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace::entries {
namespace {

using namespace std::chrono_literals;

// A local date-time at the given wall-clock reading; the instant counts it as UTC, which is
// all the labels compare.
LocalDateTime stamps_at(int year, unsigned month, unsigned day, int hour, int minute,
                        int second = 0) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                         std::chrono::day(day)};
  const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
  return LocalDateTime{.instant = days * 86'400 + hour * 3'600 + minute * 60 + second,
                       .date = date,
                       .hour = hour,
                       .minute = minute};
}

// `seconds` before `now`, on the calendar day that many seconds earlier.
LocalDateTime stamps_before(const LocalDateTime& now, std::int64_t seconds) {
  const std::int64_t instant = now.instant - seconds;
  const auto days = std::chrono::floor<std::chrono::days>(
      std::chrono::sys_seconds{std::chrono::seconds(instant)});
  const std::int64_t in_day = instant - days.time_since_epoch().count() * 86'400;
  return LocalDateTime{.instant = instant,
                       .date = std::chrono::year_month_day(days),
                       .hour = static_cast<int>(in_day / 3'600),
                       .minute = static_cast<int>(in_day % 3'600 / 60)};
}

struct LabelCase {
  LocalDateTime stamp;
  LocalDateTime now;
  std::string_view english;
  std::string_view vietnamese;
};

void expect_labels(const LabelCase& c) {
  EXPECT_EQ(relative_time_label(c.stamp, c.now, true), c.english);
  EXPECT_EQ(relative_time_label(c.stamp, c.now, false), c.vietnamese) << c.english;
}

TEST(RelativeTimeLabel, CountsSecondsBelowADay) {
  const LocalDateTime now = stamps_at(2026, 6, 15, 12, 0);
  struct Case {
    std::int64_t seconds;
    std::string_view english;
    std::string_view vietnamese;
  };
  const Case cases[] = {
      {-3'600, "Just now", "Vừa xong"},
      {0, "Just now", "Vừa xong"},
      {59, "Just now", "Vừa xong"},
      {60, "1 minute ago", "1 phút trước"},
      {119, "1 minute ago", "1 phút trước"},
      {120, "2 minutes ago", "2 phút trước"},
      {3'599, "59 minutes ago", "59 phút trước"},
      {3'600, "1 hour ago", "1 giờ trước"},
      {7'199, "1 hour ago", "1 giờ trước"},
      {7'200, "2 hours ago", "2 giờ trước"},
      {86'399, "23 hours ago", "23 giờ trước"},
  };
  for (const Case& c : cases)
    expect_labels({stamps_before(now, c.seconds), now, c.english, c.vietnamese});
}

TEST(RelativeTimeLabel, CountsCalendarDaysFromADayOn) {
  const LabelCase cases[] = {
      // Hours win below a day, whatever the calendar says.
      {stamps_at(2026, 3, 9, 23, 0), stamps_at(2026, 3, 10, 8, 0), "9 hours ago", "9 giờ trước"},
      {stamps_at(2026, 3, 9, 11, 0), stamps_at(2026, 3, 10, 12, 0), "Yesterday", "Hôm qua"},
      // 25.5 hours, but two calendar days back.
      {stamps_at(2026, 3, 8, 23, 0), stamps_at(2026, 3, 10, 0, 30), "2 days ago", "2 ngày trước"},
      {stamps_at(2026, 3, 4, 12, 0), stamps_at(2026, 3, 10, 12, 0), "6 days ago", "6 ngày trước"},
      {stamps_at(2026, 3, 5, 12, 0), stamps_at(2026, 3, 12, 12, 0), "Mar 5", "5 thg 3"},
      {stamps_at(2026, 1, 2, 9, 0), stamps_at(2026, 1, 12, 9, 0), "Jan 2", "2 thg 1"},
      {stamps_at(2025, 12, 28, 9, 0), stamps_at(2026, 1, 5, 9, 0), "Dec 28, 2025",
       "28 thg 12, 2025"},
  };
  for (const LabelCase& c : cases) expect_labels(c);
}

TEST(FullDateLabel, NamesTheDayWithA24HourTime) {
  struct Case {
    LocalDateTime at;
    std::string_view english;
    std::string_view vietnamese;
  };
  const Case cases[] = {
      {stamps_at(2024, 3, 4, 9, 5), "Monday, March 4, 2024 at 09:05",
       "Thứ Hai, 4 tháng 3, 2024 lúc 09:05"},
      {stamps_at(2024, 3, 10, 21, 40), "Sunday, March 10, 2024 at 21:40",
       "Chủ Nhật, 10 tháng 3, 2024 lúc 21:40"},
      {stamps_at(2025, 12, 27, 0, 0), "Saturday, December 27, 2025 at 00:00",
       "Thứ Bảy, 27 tháng 12, 2025 lúc 00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(full_date_label(c.at, true), c.english);
    EXPECT_EQ(full_date_label(c.at, false), c.vietnamese);
  }
}

// Sets the process's time zone for a test and puts the one before back.
class TextopsTimeZone {
 public:
  explicit TextopsTimeZone(const char* zone) {
    if (const char* before = std::getenv("TZ")) before_ = before;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TextopsTimeZone() {
    if (before_)
      ::setenv("TZ", before_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  TextopsTimeZone(const TextopsTimeZone&) = delete;
  TextopsTimeZone& operator=(const TextopsTimeZone&) = delete;

 private:
  std::optional<std::string> before_;
};

TEST(LocalDateTime, ReadsTheLocalZoneAndRefusesTheUnrepresentable) {
  TextopsTimeZone zone("Asia/Ho_Chi_Minh");
  // 2027-01-15 08:00 UTC is 15:00 in Vietnam.
  const std::optional<LocalDateTime> at = local_date_time(1'800'000'000);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->date, std::chrono::year(2027) / 1 / 15);
  EXPECT_EQ(at->hour, 15);
  EXPECT_EQ(at->minute, 0);
  EXPECT_EQ(local_date_time(std::numeric_limits<std::int64_t>::max()), std::nullopt);
  EXPECT_EQ(local_date_time(std::numeric_limits<std::int64_t>::min()), std::nullopt);
}

class TimeStampTest : public testing::EntryTest {
 protected:
  void hover(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_mouse_move(*page_, {box.origin.x + 2, box.origin.y + 2});
    app_.advance_clock(toolkit::Window::TOOLTIP_DELAY + 10ms);
    app_.draw_windows();
  }

  TextopsTimeZone zone_{"UTC"};
};

TEST_F(TimeStampTest, ShowsTheRelativeTimeWithTheFullDateOnHover) {
  kestrov_kernel::ScopedUiLanguage english(true);
  // 2027-01-15 08:00 UTC, five minutes earlier.
  now_seconds_ = 1'800'000'000;
  draw(widgets::ThemeMode::Dark, [this](toolkit::App& app) -> toolkit::AnyElement {
    return render_time_stamp("a1", now_seconds_ - 300, context(app), window()).value();
  });
  EXPECT_EQ(element("stamp-a1").text, "5 minutes ago");
  EXPECT_EQ(bounds("stamp-a1").size.height, 24);
  EXPECT_EQ(*element("stamp-a1").style.text.color, toolkit::rgb(0xA0A4AE));
  hover("stamp-a1");
  ASSERT_NE(window().find_element("tooltip"), nullptr);
  EXPECT_EQ(element("tooltip").text, "Friday, January 15, 2027 at 07:55");
}

TEST_F(TimeStampTest, NoStampForAnUnrepresentableTimeOrAnUnknownMessage) {
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  const std::string key = timeline_.push_local_message("hello", {});
  now_seconds_ = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
  draw(widgets::ThemeMode::Light, [&](toolkit::App& app) -> toolkit::AnyElement {
    const EntryContext ctx = context(app);
    EXPECT_FALSE(render_time_stamp("x", std::numeric_limits<std::int64_t>::max(), ctx, window()));
    EXPECT_FALSE(message_time_stamp("unknown", ctx, window()));
    EntryContext no_session = ctx;
    no_session.session_key.reset();
    EXPECT_FALSE(message_time_stamp(key, no_session, window()));
    return message_time_stamp(key, ctx, window()).value();
  });
  EXPECT_EQ(element(toolkit::ElementId("stamp-" + key)).text, "Vừa xong");
}

}  // namespace
}  // namespace kestrov_ide::workspace::entries
