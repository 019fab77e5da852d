#pragma once

#include "kernel/json_fwd.h"

#include <optional>
#include <string>
#include <variant>

namespace kestrov_ide_engine::records {

// The balance shown next to the account.
struct Wallet {
  std::string currency;
  double balance = 0;
  bool operator==(const Wallet&) const = default;
};

// The signed-in account, as the CLI's `whoami --json` or the account endpoint tells it.
struct AccountSummary {
  // The display name; the e-mail address when the answer has none.
  std::string display_name;
  std::string email;
  std::optional<Wallet> wallet;
  bool operator==(const AccountSummary&) const = default;
};

// What asking the CLI who is signed in gave.
struct WhoamiOutcome {
  struct SignedIn {
    AccountSummary account;
    bool operator==(const SignedIn&) const = default;
  };
  // Nobody is signed in, or the credentials are no longer valid.
  struct SignedOut {
    bool operator==(const SignedOut&) const = default;
  };
  // The run failed, ran out of time or printed nothing readable.
  struct Inconclusive {
    bool operator==(const Inconclusive&) const = default;
  };
  std::variant<SignedIn, SignedOut, Inconclusive> value;
  bool operator==(const WhoamiOutcome&) const = default;
};

// Reads "user"."email", "user"."display_name", "currency"."default" (else "VND") and the
// wallet of that currency in "wallets" (else the first one); never fails.
AccountSummary parse_account_summary(const kestrov_kernel::Json& value);

}  // namespace kestrov_ide_engine::records
