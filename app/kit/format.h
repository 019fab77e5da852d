#pragma once

#include <cstdint>
#include <string>

// The compact counts, money amounts and ages that every page shows, in the UI language.
namespace kestrov_ide::kit {

// An amount of money in a currency ("VND", "USD", …, in any case).
struct Money {
  std::string currency;
  double amount = 0;
};

// A token or request count in a compact form: 999, 1K, 12.3K (12,3K in Vietnamese), 1.2M.
// Never rounds up: 999,999 is 999.9K.
std::string format_compact_number(std::int64_t count);

// The amount with its currency: "1,234,567 ₫", "$1,234.50", "12.35 EUR". With
// `vietnamese_separators` the groups are separated by "." and the cents by ",". An amount
// that is not finite shows as 0.
std::string format_money(const Money& money, bool vietnamese_separators);

// The wall clock in whole seconds since the epoch; 0 before it.
std::int64_t unix_now();

// How long ago the Unix time `unix_seconds` was: "just now", "5 min", "2 h", "3 d".
std::string format_age_with_date(std::int64_t unix_seconds);
// The same, measured from `now_seconds` instead of the wall clock.
std::string format_age_with_date_at(std::int64_t unix_seconds, std::int64_t now_seconds);

}  // namespace kestrov_ide::kit
