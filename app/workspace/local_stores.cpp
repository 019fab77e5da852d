#include "app/workspace/local_stores.h"

#include "kernel/log.h"
#include "kernel/paths.h"

namespace kestrov_ide::workspace {

LocalStores open_local_stores() {
  auto data_dir = kestrov_kernel::ide_data_dir();
  if (!data_dir) return {};
  return open_local_stores_in(*data_dir);
}

LocalStores open_local_stores_in(const std::filesystem::path& data_dir) {
  LocalStores stores;
  if (auto store = kestrov_storage::Store::open(data_dir / "desktop.db")) {
    stores.store = std::move(*store);
    // Failures here only mean the older file stays where it is.
    (void)stores.store->import_state_json(data_dir / "state.json");
  } else {
    kestrov_kernel::log::warn("kestrov_ide::workspace", "desktop.db unavailable: {}",
                              store.error().text());
  }
  if (auto drafts = kestrov_storage::DraftStore::open(data_dir / "drafts.journal"))
    stores.drafts = std::move(*drafts);
  if (auto search = kestrov_storage::SearchIndex::open(data_dir / "search.db"))
    stores.search = std::move(*search);
  if (stores.store) {
    if (auto snapshot = stores.store->load_snapshot()) stores.snapshot = std::move(*snapshot);
  }
  stores.outbox.restore(stores.snapshot.outbox_rows);
  return stores;
}

}  // namespace kestrov_ide::workspace
