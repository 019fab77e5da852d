#include "app/kit/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "kernel/bilingual.h"

namespace kestrov_ide::kit {
namespace {

// Switches the UI language for one test and puts it back.
class Language {
 public:
  explicit Language(bool english) : saved_(kestrov_kernel::UI_ENGLISH.exchange(english)) {}
  ~Language() { kestrov_kernel::UI_ENGLISH.store(saved_); }
  Language(const Language&) = delete;
  Language& operator=(const Language&) = delete;

 private:
  bool saved_;
};

constexpr std::int64_t I64_MIN = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t I64_MAX = std::numeric_limits<std::int64_t>::max();

TEST(FormatCompactNumber, TruncatesToOneDecimalInEitherLanguage) {
  struct Case {
    std::int64_t count;
    std::string_view en, vi;
  } cases[] = {
      {0, "0", "0"},
      {999, "999", "999"},
      {-999, "-999", "-999"},
      {1'000, "1K", "1K"},
      {1'099, "1K", "1K"},
      {1'100, "1.1K", "1,1K"},
      {1'999, "1.9K", "1,9K"},  // never rounds up
      {12'345, "12.3K", "12,3K"},
      {999'999, "999.9K", "999,9K"},  // not 1000K, not 1M
      {1'000'000, "1M", "1M"},
      {1'250'000, "1.2M", "1,2M"},
      {1'999'999, "1.9M", "1,9M"},
      {-1'500, "-1.5K", "-1,5K"},
      {I64_MAX, "9223372036854.7M", "9223372036854,7M"},
      // The most negative count has no signed magnitude.
      {I64_MIN, "-9223372036854.7M", "-9223372036854,7M"},
  };
  for (const Case& c : cases) {
    {
      Language en(true);
      EXPECT_EQ(format_compact_number(c.count), c.en) << c.count;
    }
    Language vi(false);
    EXPECT_EQ(format_compact_number(c.count), c.vi) << c.count;
  }
}

TEST(FormatMoney, RoundsGroupsAndPlacesTheCurrency) {
  struct Case {
    std::string_view currency;
    double amount;
    bool vietnamese;
    std::string_view text;
  } cases[] = {
      {"VND", 1234567.4, false, "1,234,567 ₫"},
      {"VND", -2500.5, false, "-2,501 ₫"},  // half away from zero
      {"vnd", 1234567, true, "1.234.567 ₫"},
      {"USD", 1234.5, false, "$1,234.50"},
      {"USD", 1234.5, true, "$1.234,50"},
      {"USD", 5, false, "$5.00"},
      {"USD", -0.004, false, "$0.00"},  // rounds to zero: no sign
      {"USD", 1.005, false, "$1.00"},   // 1.005 × 100 is just below 100.5
      {"USD", -12.5, false, "-$12.50"},
      {"eur", 12.345, false, "12.35 EUR"},
      {"usdt", 3, false, "3.00 USDT"},  // not three letters: the generic form
      {"", 3, false, "3.00 "},
      {"USD", 999999.999, false, "$1,000,000.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(format_money({std::string(c.currency), c.amount}, c.vietnamese), c.text)
        << c.currency << " " << c.amount;
}

TEST(FormatMoney, ShowsHugeAmountsInFullAndNonFiniteOnesAsZero) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(format_money({"USD", nan}, false), "$0.00");
  EXPECT_EQ(format_money({"USD", inf}, false), "$0.00");
  EXPECT_EQ(format_money({"VND", -inf}, false), "0 ₫");
  // Past 64 bits: every digit, grouped.
  EXPECT_EQ(format_money({"VND", 1e20}, false), "100,000,000,000,000,000,000 ₫");
  EXPECT_EQ(format_money({"USD", -std::ldexp(1.0, 70)}, false),
            "-$1,180,591,620,717,411,303,424.00");
  std::string largest = format_money({"EUR", std::numeric_limits<double>::max()}, true);
  EXPECT_EQ(largest.substr(0, 8), "179.769.");
  EXPECT_EQ(largest.substr(largest.size() - 7), ",00 EUR");
  EXPECT_EQ(largest.size(), 309u + 102u + 7u);  // digits, group dots, ",00 EUR"
}

TEST(FormatAge, StepsFromMinutesToDaysAndSaturates) {
  constexpr std::int64_t now = 1'700'000'000;
  struct Case {
    std::int64_t time, now;
    std::string_view en, vi;
  } cases[] = {
      {now, now, "just now", "vừa xong"},
      {now - 59, now, "just now", "vừa xong"},
      {now + 3'600, now, "just now", "vừa xong"},  // in the future
      {now - 60, now, "1 min", "1 phút"},
      {now - 3'599, now, "59 min", "59 phút"},
      {now - 3'600, now, "1 h", "1 giờ"},
      {now - 86'399, now, "23 h", "23 giờ"},
      {now - 86'400, now, "1 d", "1 ngày"},
      {now - 3 * 86'400 - 5, now, "3 d", "3 ngày"},
      // Extreme times saturate instead of wrapping to the other side.
      {I64_MIN, now, "106751991167300 d", "106751991167300 ngày"},
      {I64_MIN, I64_MAX, "106751991167300 d", "106751991167300 ngày"},
      {I64_MAX, I64_MIN, "just now", "vừa xong"},
      {I64_MAX, 0, "just now", "vừa xong"},
  };
  for (const Case& c : cases) {
    {
      Language en(true);
      EXPECT_EQ(format_age_with_date_at(c.time, c.now), c.en) << c.time << " at " << c.now;
    }
    Language vi(false);
    EXPECT_EQ(format_age_with_date_at(c.time, c.now), c.vi) << c.time << " at " << c.now;
  }
}

TEST(FormatAge, ReadsTheWallClock) {
  Language en(true);
  EXPECT_EQ(format_age_with_date(I64_MIN), "106751991167300 d");
  EXPECT_EQ(format_age_with_date(I64_MAX), "just now");
}

}  // namespace
}  // namespace kestrov_ide::kit
