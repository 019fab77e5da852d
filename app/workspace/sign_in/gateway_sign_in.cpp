#include "app/workspace/sign_in/gateway_sign_in.h"

#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::sign_in {

using kestrov_ide_engine::records::WhoamiOutcome;

bool GatewaySignIn::account_less() const {
  return is<NotRequired>() || is<Required>() || is<InProgress>();
}

GatewaySignIn gateway_state_after_read(const std::optional<GatewayOAuthStatus>& status,
                                       const WhoamiOutcome& account) {
  return std::visit(kestrov_kernel::overloaded{
                        [](const WhoamiOutcome::SignedIn& signed_in) -> GatewaySignIn {
                          return {GatewaySignIn::WithDetails{signed_in.account}};
                        },
                        [](const WhoamiOutcome::SignedOut&) -> GatewaySignIn {
                          return {GatewaySignIn::Required{}};
                        },
                        [&](const WhoamiOutcome::Inconclusive&) -> GatewaySignIn {
                          if (!status) return {GatewaySignIn::NotRequired{}};
                          if (status->done) return {GatewaySignIn::Unknown{}};
                          return {GatewaySignIn::Required{}};
                        },
                    },
                    account.value);
}

GatewaySignIn merge_gateway_read(const GatewaySignIn& current, const GatewaySignIn& read) {
  if (current.is<GatewaySignIn::InProgress>() && read.account_less()) return current;
  if (current.is<GatewaySignIn::WithDetails>() && read.is<GatewaySignIn::Unknown>()) return current;
  return read;
}

bool read_account_again(const std::optional<kestrov_ide_engine::records::Wallet>& old_wallet,
                        const WhoamiOutcome& first_read) {
  if (!old_wallet) return false;
  if (std::holds_alternative<WhoamiOutcome::Inconclusive>(first_read.value)) return true;
  const auto* signed_in = std::get_if<WhoamiOutcome::SignedIn>(&first_read.value);
  return signed_in && signed_in->account.wallet &&
         signed_in->account.wallet->balance == old_wallet->balance;
}

}  // namespace kestrov_ide::workspace::sign_in
