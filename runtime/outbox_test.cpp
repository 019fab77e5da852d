#include "runtime/outbox.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "kernel/testing_dir.h"

namespace kestrov_runtime {
namespace {

OutboxEntry entry(std::string id, std::string session,
                  OutboxStatus status = OutboxStatus::Pending) {
  return OutboxEntry{.id = id, .session_id = session, .prompt = "p " + id, .status = status};
}

std::vector<std::string> ids(const Outbox& outbox) {
  std::vector<std::string> out;
  for (const auto& e : outbox.entries()) out.push_back(e.id);
  return out;
}

using Ids = std::vector<std::string>;

Outbox queue_a1_b1_a2_a3() {
  Outbox outbox;
  for (auto [id, session] : {std::pair{"A1", "A"}, {"B1", "B"}, {"A2", "A"}, {"A3", "A"}})
    outbox.push(entry(id, session));
  return outbox;
}

TEST(OutboxMove, KeepsOtherSessionsInPlace) {
  Outbox outbox = queue_a1_b1_a2_a3();
  EXPECT_TRUE(outbox.move_entry("A", 0, 2));
  EXPECT_EQ(ids(outbox), (Ids{"B1", "A2", "A3", "A1"}));
  // Back to the front of the session: before its first entry, not the list's head.
  EXPECT_TRUE(outbox.move_entry("A", 2, 0));
  EXPECT_EQ(ids(outbox), (Ids{"B1", "A1", "A2", "A3"}));
  EXPECT_TRUE(outbox.move_entry("A", 0, 1));
  EXPECT_EQ(ids(outbox), (Ids{"B1", "A2", "A1", "A3"}));
}

TEST(OutboxMove, RefusesMovesOutOfRangeOrInPlace) {
  struct Case {
    const char* session;
    std::size_t from, to;
  };
  for (const Case& c :
       {Case{"C", 0, 1}, Case{"A", 1, 1}, Case{"A", 3, 0}, Case{"A", 0, 3}, Case{"B", 0, 1}}) {
    SCOPED_TRACE(testing::Message() << c.session << " " << c.from << "->" << c.to);
    Outbox outbox = queue_a1_b1_a2_a3();
    EXPECT_FALSE(outbox.move_entry(c.session, c.from, c.to));
    EXPECT_EQ(ids(outbox), (Ids{"A1", "B1", "A2", "A3"}));
  }
}

TEST(OutboxMove, DeliveredEntriesAreNotCounted) {
  Outbox outbox;
  outbox.push(entry("A0", "A", OutboxStatus::Delivered));
  outbox.push(entry("A1", "A"));
  outbox.push(entry("A2", "A"));
  EXPECT_FALSE(outbox.move_entry("A", 0, 2));
  EXPECT_TRUE(outbox.move_entry("A", 1, 0));
  EXPECT_EQ(ids(outbox), (Ids{"A0", "A2", "A1"}));
}

TEST(OutboxRemove, RemovesEveryEntryWithTheIdAndNothingElse) {
  Outbox outbox = queue_a1_b1_a2_a3();
  outbox.push(entry("A2", "A"));
  outbox.remove("unknown");
  EXPECT_EQ(ids(outbox), (Ids{"A1", "B1", "A2", "A3", "A2"}));
  outbox.remove("A2");
  EXPECT_EQ(ids(outbox), (Ids{"A1", "B1", "A3"}));
}

TEST(OutboxStatusText, ReadsUnknownTextsAsPending) {
  for (auto status : {OutboxStatus::Pending, OutboxStatus::Failed, OutboxStatus::Delivered})
    EXPECT_EQ(outbox_status_from_text(outbox_status_text(status)), status);
  EXPECT_EQ(outbox_status_text(OutboxStatus::Delivered), "delivered");
  EXPECT_EQ(outbox_status_from_text("sent"), OutboxStatus::Pending);
  EXPECT_EQ(outbox_status_from_text("Failed"), OutboxStatus::Pending);
}

TEST(OutboxEntryRow, ConvertsBothWays) {
  OutboxEntry original{.id = "q-4",
                       .session_id = "s",
                       .prompt = "hi",
                       .last_error = "timeout",
                       .created_at_ms = 10,
                       .next_retry_at_ms = 20,
                       .attempts = 2,
                       .status = OutboxStatus::Failed};
  kestrov_storage::OutboxRow row = original.to_row(4);
  EXPECT_EQ(row.status, "failed");
  EXPECT_EQ(row.sort_order, 4);
  EXPECT_EQ(OutboxEntry::from_row(row), original);
}

TEST(OutboxRestore, BringsBackTheStoredQueueInCounterOrder) {
  kestrov_kernel::TempDir dir;
  auto store = kestrov_storage::Store::open(dir.path() / "desktop.db").value();
  // Three prompts in one millisecond: the counter decides, not the insertion order.
  for (int n : {3, 1, 2})
    ASSERT_TRUE(store.save_outbox_entry(entry(fmt::format("q-{}", n), "s").to_row(n)).has_value());
  auto delivered = entry("q-9", "s", OutboxStatus::Delivered).to_row(0);
  ASSERT_TRUE(store.save_outbox_entry(delivered).has_value());

  Outbox outbox;
  outbox.push(entry("stale", "s"));
  outbox.restore(store.load_snapshot().value().outbox_rows);
  EXPECT_EQ(ids(outbox), (Ids{"q-1", "q-2", "q-3"}));
  EXPECT_EQ(outbox.entries()[0], entry("q-1", "s"));
}

}  // namespace
}  // namespace kestrov_runtime
