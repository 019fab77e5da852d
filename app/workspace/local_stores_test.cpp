#include "app/workspace/local_stores.h"

#include <gtest/gtest.h>

#include "kernel/fs.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_kernel::TempDir;

TEST(LocalStores, OpenEveryStoreImportTheOldStateAndRestoreTheQueue) {
  TempDir dir;
  auto data = dir.path() / "home" / "ide";
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(data / "state.json", R"({"recent": []})"));
  {
    LocalStores first = open_local_stores_in(data);
    ASSERT_TRUE(first.store && first.drafts && first.search);
    EXPECT_EQ(first.snapshot.state_json, R"({"recent": []})");
    EXPECT_TRUE(first.outbox.entries().empty());
    kestrov_storage::OutboxRow row{.id = "q-1",
                                   .session_id = "s",
                                   .prompt = "hi",
                                   .status = "pending",
                                   .sort_order = 1,
                                   .created_at_ms = 5};
    ASSERT_TRUE(first.store->save_outbox_entry(row));
  }
  LocalStores second = open_local_stores_in(data);
  ASSERT_EQ(second.outbox.entries().size(), 1u);
  EXPECT_EQ(second.outbox.entries()[0].id, "q-1");
  EXPECT_EQ(second.outbox.entries()[0].prompt, "hi");
}

TEST(LocalStores, AStoreThatCannotOpenIsLeftOutAndTheOthersStillOpen) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "desktop.db");  // a folder, not a database
  kestrov_kernel::log::Capture capture;
  LocalStores stores = open_local_stores_in(dir.path());
  EXPECT_FALSE(stores.store);
  EXPECT_TRUE(stores.drafts);
  EXPECT_TRUE(stores.search);
  EXPECT_EQ(capture.count(kestrov_kernel::log::Level::Warn, "desktop.db unavailable: "), 1u);
  EXPECT_TRUE(stores.outbox.entries().empty());
}

}  // namespace
}  // namespace kestrov_ide::workspace
