#include "app/kit/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <string_view>

#include "kernel/bilingual.h"

namespace kestrov_ide::kit {
namespace {

bool english() {
  return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
}

// The decimal digits of a whole, non-negative `value`, grouped in threes from the right.
std::string grouped_digits(double value, char separator) {
  // Every finite double is written exactly, up to 309 digits.
  std::string digits = fmt::format("{:.0f}", value);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return out;
}

std::string upper_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

std::string format_compact_number(std::int64_t count) {
  // Unsigned, so that the most negative count has a magnitude too.
  std::uint64_t magnitude =
      count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  if (magnitude <= 999) return fmt::format("{}", count);
  bool millions = magnitude >= 1'000'000;
  double value = static_cast<double>(count) / (millions ? 1e6 : 1e3);
  double tenths = std::trunc(value * 10) / 10;
  std::string text =
      tenths == std::trunc(tenths) ? fmt::format("{:.0f}", tenths) : fmt::format("{:.1f}", tenths);
  if (!english())
    for (char& c : text)
      if (c == '.') c = ',';
  text.push_back(millions ? 'M' : 'K');
  return text;
}

std::string format_money(const Money& money, bool vietnamese_separators) {
  std::string code = upper_ascii(money.currency);
  bool dong = code == "VND";
  double amount = std::isfinite(money.amount) ? money.amount : 0.0;
  double rounded = std::round(amount);
  if (!dong) {
    double cents = amount * 100;
    // Past about 1.8e306 the cents overflow; such an amount has no fraction to round.
    rounded = std::isfinite(cents) ? std::round(cents) / 100 : amount;
  }
  std::string_view sign = rounded < 0 ? "-" : "";
  double absolute = std::abs(rounded);
  double whole = std::trunc(absolute);
  double cents = std::round((absolute - whole) * 100);
  if (cents >= 100) {  // a fraction a hair under one rounds up to the next whole
    whole += 1;
    cents = 0;
  }
  std::string number = grouped_digits(whole, vietnamese_separators ? '.' : ',');
  if (!dong)
    number += fmt::format("{}{:02}", vietnamese_separators ? ',' : '.', static_cast<int>(cents));
  if (dong) return fmt::format("{}{} ₫", sign, number);
  if (code == "USD") return fmt::format("{}${}", sign, number);
  return fmt::format("{}{} {}", sign, number, code);
}

std::int64_t unix_now() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

std::string format_age_with_date(std::int64_t unix_seconds) {
  std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  if (now < 0) return format_age_with_date_at(0, 0);  // a clock set before 1970: no age
  return format_age_with_date_at(unix_seconds, now);
}

std::string format_age_with_date_at(std::int64_t unix_seconds, std::int64_t now_seconds) {
  std::int64_t age = 0;
  // Times far in the past or future saturate instead of wrapping around.
  if (__builtin_sub_overflow(now_seconds, unix_seconds, &age))
    age = unix_seconds < 0 ? std::numeric_limits<std::int64_t>::max()
                           : std::numeric_limits<std::int64_t>::min();
  bool en = english();
  if (age < 60) return std::string(en ? "just now" : "vừa xong");
  if (age < 3'600) return fmt::format("{} {}", age / 60, en ? "min" : "phút");
  if (age < 86'400) return fmt::format("{} {}", age / 3'600, en ? "h" : "giờ");
  return fmt::format("{} {}", age / 86'400, en ? "d" : "ngày");
}

}  // namespace kestrov_ide::kit
