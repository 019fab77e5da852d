#pragma once

#include <filesystem>
#include <optional>

#include "runtime/outbox.h"
#include "storage/draft_store.h"
#include "storage/search_index.h"
#include "storage/store.h"

namespace kestrov_ide::workspace {

// The stores the main window keeps in the data folder. A store that could not be
// opened stays absent and the window runs without it.
struct LocalStores {
  std::optional<kestrov_storage::Store> store;
  std::optional<kestrov_storage::DraftStore> drafts;
  std::optional<kestrov_storage::SearchIndex> search;
  // What desktop.db held at start; empty when it could not be read.
  kestrov_storage::StoreSnapshot snapshot;
  // The queued prompts that survived the last run.
  kestrov_runtime::Outbox outbox;
};

// Opens desktop.db (and imports an older state.json into it once), drafts.journal
// and search.db in the data folder, reads the snapshot and restores the outbox.
// Nothing is opened without a data folder.
LocalStores open_local_stores();

// The same in a given folder.
LocalStores open_local_stores_in(const std::filesystem::path& data_dir);

}  // namespace kestrov_ide::workspace
