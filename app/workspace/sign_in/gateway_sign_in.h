#pragma once

#include <optional>
#include <variant>

#include "app/workspace/sign_in/gateway_requests.h"
#include "engine/records/account_summary.h"

// The local core's sign-in state as the window keeps it, and the rules by which the results of
// status reads and account reads change it.
namespace kestrov_ide::workspace::sign_in {

struct GatewaySignIn {
  // Nothing read yet, or being read again.
  struct Unknown {
    bool operator==(const Unknown&) const = default;
  };
  // The core needs no sign-in, or nothing could be read that says it does.
  struct NotRequired {
    bool operator==(const NotRequired&) const = default;
  };
  // The core needs a sign-in; prompts to it are refused meanwhile.
  struct Required {
    bool operator==(const Required&) const = default;
  };
  // A login was started and has not ended.
  struct InProgress {
    bool operator==(const InProgress&) const = default;
  };
  // Signed in, with the account the cloud service reported.
  struct WithDetails {
    kestrov_ide_engine::records::AccountSummary account;
    bool operator==(const WithDetails&) const = default;
  };
  using Value = std::variant<Unknown, NotRequired, Required, InProgress, WithDetails>;
  Value value;

  template <class T>
  bool is() const {
    return std::holds_alternative<T>(value);
  }
  // NotRequired, Required or InProgress: a state that knows no account.
  bool account_less() const;
  bool operator==(const GatewaySignIn&) const = default;
};

// The state a status read and the account read after it give. `status` is none when the status
// request failed. An account read that failed leaves what the status says: Unknown after a
// finished sign-in (the account is read again later), Required when one is still needed, and
// NotRequired when neither could be read (the core's own answers will say more).
GatewaySignIn gateway_state_after_read(const std::optional<GatewayOAuthStatus>& status,
                                       const kestrov_ide_engine::records::WhoamiOutcome& account);

// The state after a read's result arrives for the same account: a login in progress is not
// ended by an account-less result, and an account already known is not forgotten for Unknown.
// Every other result replaces the current state.
GatewaySignIn merge_gateway_read(const GatewaySignIn& current, const GatewaySignIn& read);

// After a turn the account is read again for its new balance. True when that read should be
// repeated once (2 s later) because the balance may not have caught up: the old account had a
// wallet and the read failed, or it gave a wallet whose balance is the old one.
bool read_account_again(const std::optional<kestrov_ide_engine::records::Wallet>& old_wallet,
                        const kestrov_ide_engine::records::WhoamiOutcome& first_read);

}  // namespace kestrov_ide::workspace::sign_in
