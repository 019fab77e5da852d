#include "app/workspace/events/auth_sync.h"

namespace kestrov_ide::workspace::events {

void clear_pending_for_key(AuthSync& sync, const std::string& key) {
  if (sync.key == key) {
    if (sync.state == AuthSyncState::InFlight) return;
    sync.state = AuthSyncState::Idle;
    sync.text.reset();
    sync.last_attempt.reset();
    return;
  }
  sync.generation += 1;
  sync.key = key;
  sync.state = AuthSyncState::Idle;
  sync.text.reset();
  sync.last_attempt.reset();
}

}  // namespace kestrov_ide::workspace::events
