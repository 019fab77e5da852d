#pragma once

#include "app/settings/persisted_ui_state.h"
#include "app/workspace/local_stores.h"

namespace kestrov_ide::workspace {

// Makes sure everything the main window keeps locally reaches the disk before the app
// quits or restarts itself: a copy of the state in desktop.db (with its write-ahead log
// truncated), the draft journal's pages, and the pending state.json write (waiting at
// most 2 s). Never fails; a store that is absent is skipped.
void save_local_state(const settings::PersistedUiState& state, LocalStores& stores);

}  // namespace kestrov_ide::workspace
