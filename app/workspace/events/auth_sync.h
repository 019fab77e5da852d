#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/async/clock.h"

namespace kestrov_ide::workspace::events {

// Where the sign-in sync of one account stands.
enum class AuthSyncState : std::uint8_t { Idle = 0, InFlight = 1, Done = 2, Failed = 3 };

// The account sign-in sync: the account it belongs to, a generation that changes with
// the account (a late answer of an older one is dropped), its state with a failure text,
// and when it last tried.
struct AuthSync {
  std::string key;
  std::uint64_t generation = 0;
  AuthSyncState state = AuthSyncState::Idle;
  std::optional<std::string> text;
  std::optional<toolkit::Instant> last_attempt;
};

// Lets the next sync of `key` run at once: for the same account a sync in flight is left
// to finish and anything else goes back to idle; another account starts a new generation.
void clear_pending_for_key(AuthSync& sync, const std::string& key);

}  // namespace kestrov_ide::workspace::events
