#include "engine/records/account_summary.h"

#include "kernel/json_lookup.h"
#include "kernel/text.h"

#include <charconv>
#include <cmath>

namespace kestrov_ide_engine::records {

namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::non_empty_string_member;
using kestrov_kernel::string_member_copy;

// A number, or text holding a decimal number; none for anything else, infinity or NaN.
std::optional<double> balance_of(const Json* value) {
  if (!value) return std::nullopt;
  double balance = 0;
  if (value->is_number()) {
    balance = value->get<double>();
  } else if (value->is_string()) {
    std::string_view text = kestrov_kernel::trim_unicode(value->get_ref<const std::string&>());
    if (text.starts_with('+')) text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), balance);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
      return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  if (!std::isfinite(balance)) return std::nullopt;
  return balance;
}

}  // namespace

AccountSummary parse_account_summary(const Json& value) {
  static const Json none;
  const Json* currency = member_of(value, "currency");
  std::string default_currency =
      non_empty_string_member(currency ? *currency : none, "default").value_or("VND");

  AccountSummary summary;
  const Json* wallets = member_of(value, "wallets");
  if (wallets && wallets->is_array() && !wallets->empty()) {
    const Json* chosen = &wallets->front();
    for (const Json& wallet : *wallets) {
      if (string_member_copy(wallet, "currency") == default_currency) {
        chosen = &wallet;
        break;
      }
    }
    if (auto balance = balance_of(member_of(*chosen, "balance"))) {
      summary.wallet =
          Wallet{non_empty_string_member(*chosen, "currency").value_or(default_currency), *balance};
    }
  }
  const Json* user = member_of(value, "user");
  summary.email = string_member_copy(user ? *user : none, "email").value_or("");
  summary.display_name =
      non_empty_string_member(user ? *user : none, "display_name").value_or(summary.email);
  return summary;
}

}  // namespace kestrov_ide_engine::records
