#include "app/workspace/quit_save.h"

#include "app/settings/state_saver.h"

namespace kestrov_ide::workspace {

void save_local_state(const settings::PersistedUiState& state, LocalStores& stores) {
  if (stores.store) {
    // Failures are dropped: the app is quitting and state.json is the main copy.
    (void)stores.store->save_state_json(settings::state_file_text(state));
    stores.store->checkpoint();
  }
  if (stores.drafts) (void)stores.drafts->flush();
  settings::flush_state_save();
}

}  // namespace kestrov_ide::workspace
