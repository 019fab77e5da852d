#include "app/workspace/builders/local_time.h"

#include <gtest/gtest.h>

#include <time.h>

#include <optional>

#include "kernel/testing_env.h"

namespace kestrov_ide::workspace::builders {
namespace {

TEST(ParseRfc3339, ReadsInstantsWithTheirOffsets) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  for (const Case& c : {
           Case{"1970-01-01T00:00:00Z", 0},
           Case{"2026-12-17T09:30:00Z", 1797499800},
           Case{"2026-12-17T16:30:00+07:00", 1797499800},
           Case{"2026-12-17T09:30:00.123456z", 1797499800},
           Case{"2026-12-17T05:30:00-04:00", 1797499800},
           Case{"2026-02-30T00:00:00Z", std::nullopt},
           Case{"2026-12-17T09:30:00", std::nullopt},
           Case{"2026-12-17 09:30", std::nullopt},
           Case{"yesterday", std::nullopt},
       }) {
    EXPECT_EQ(parse_rfc3339(c.text), c.seconds) << c.text;
  }
}

TEST(FormatShortLocalTime, ShowsTheDayOnlyForAnotherDay) {
  {
    // Seven hours east of UTC, with no daylight saving and no zone files needed.
    kestrov_kernel::ScopedEnv zone{{"TZ", "ICT-7"}};
    tzset();
    const std::int64_t now = *parse_rfc3339("2026-12-17T12:00:00+07:00");
    EXPECT_EQ(format_short_local_time_at("2026-12-17T02:05:00Z", now), "09:05");
    EXPECT_EQ(format_short_local_time_at("2026-12-16T23:59:00+07:00", now), "16/12 23:59");
    EXPECT_EQ(format_short_local_time_at("2026-12-16T17:00:00Z", now), "00:00");
    EXPECT_EQ(format_short_local_time_at("not a time", now), "not a time");
  }
  tzset();
}

}  // namespace
}  // namespace kestrov_ide::workspace::builders
