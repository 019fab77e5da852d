#include "app/workspace/quit_save.h"

#include <gtest/gtest.h>

#include "app/settings/state_saver.h"
#include "kernel/async/io_runtime.h"
#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_kernel::TempDir;

// The process saver as start-up sets it up: saves wait for their deadline on the runtime.
struct ProcessSaver {
  kestrov_kernel::IoRuntime runtime{1, "test-io"};
  settings::StateSaver saver{runtime};
  settings::ProcessStateSaver installed{saver};
};

TEST(QuitSave, KeepsTheStateInTheStoreTruncatesTheLogAndFlushesTheSaver) {
  TempDir dir;
  kestrov_kernel::ScopedEnv env({{"KESTROV_HOME", dir.path().c_str()}});
  auto data = dir.path() / "ide";
  LocalStores stores = open_local_stores_in(data);
  ASSERT_TRUE(stores.store && stores.drafts);
  ASSERT_TRUE(stores.drafts->set_draft("session-1", "half a prompt"));

  ProcessSaver process_saver;
  settings::PersistedUiState state;
  state.projects = {"/src/kestrov"};
  state.save();  // a change right before the quit
  save_local_state(state, stores);

  // The saver's write has happened by the time the quit save returns.
  auto on_disk = kestrov_kernel::read_file(data / "state.json");
  ASSERT_TRUE(on_disk.has_value());
  EXPECT_EQ(*on_disk, settings::state_file_text(state));

  auto snapshot = stores.store->load_snapshot();
  ASSERT_TRUE(snapshot.has_value());
  EXPECT_EQ(snapshot->state_json, settings::state_file_text(state));
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(data / "desktop.db-wal", ec), 0u);

  auto reopened = kestrov_storage::DraftStore::open(data / "drafts.journal");
  ASSERT_TRUE(reopened.has_value());
  EXPECT_EQ(reopened->drafts().at("session-1"), "half a prompt");
}

TEST(QuitSave, WithoutStoresOnlyTheSaverIsFlushed) {
  TempDir dir;
  kestrov_kernel::ScopedEnv env({{"KESTROV_HOME", dir.path().c_str()}});
  LocalStores none;
  ProcessSaver process_saver;
  settings::PersistedUiState state;
  state.language = "vi";
  state.save();
  save_local_state(state, none);
  EXPECT_EQ(kestrov_kernel::read_file(dir.path() / "ide" / "state.json").value(),
            settings::state_file_text(state));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ide" / "desktop.db"));
}

}  // namespace
}  // namespace kestrov_ide::workspace
