#include "engine/core/thread_book.h"

#include <gtest/gtest.h>

#include "engine/core/on_strand.h"
#include "kernel/async/testing_async.h"

namespace kestrov_ide_engine::core {
namespace {

using records::SandboxMode;
using records::SessionMode;

class ThreadBookTest : public kestrov_kernel::RuntimeTest {
 protected:
  // Runs `work` on the book's strand and waits for its value.
  template <class Work>
  auto on_book(Work work) {
    return run([&] { return on_strand(strand_, work); });
  }

  bool attached(const std::string& thread_id, std::uint64_t generation) {
    return on_book([&] { return book_.is_attached(thread_id, generation); });
  }

  ThreadState state(const std::string& thread_id) {
    return on_book([&] { return book_.state_of(thread_id); });
  }

  CoreStrand strand_ = boost::asio::make_strand(runtime_.executor());
  ThreadBook book_{strand_};
};

TEST_F(ThreadBookTest, AttachmentsBelongToOneConnection) {
  on_book([&] {
    book_.remember("t1", 1, SandboxMode::WorkspaceWrite, "m", std::nullopt);
    book_.remember("t2", 1, SandboxMode::WorkspaceWrite, "m", std::nullopt);
  });
  EXPECT_TRUE(attached("t1", 1));
  EXPECT_FALSE(attached("t1", 2));

  // A thread taken by a new connection means the old one is gone with all its threads.
  on_book([&] { book_.remember("t2", 2, SandboxMode::WorkspaceWrite, "m", std::nullopt); });
  EXPECT_TRUE(attached("t2", 2));
  EXPECT_FALSE(attached("t1", 2));
  EXPECT_FALSE(attached("t1", 1));

  // An exit forgets the attachments, not what the threads were told.
  on_book([&] { book_.forget_attachments(); });
  EXPECT_FALSE(attached("t2", 2));
  EXPECT_EQ(state("t2").model, "m");
}

TEST_F(ThreadBookTest, RemembersWhatEachThreadWasLastTold) {
  ThreadState fresh = state("unknown");
  EXPECT_EQ(fresh.mode, SessionMode::Auto);
  EXPECT_EQ(fresh.sandbox, SandboxMode::WorkspaceWrite);
  EXPECT_EQ(fresh.approval_policy, "on-request");
  EXPECT_FALSE(fresh.model || fresh.folder || fresh.in_plan);

  on_book([&] {
    book_.remember("t1", 1, SandboxMode::ReadOnly, "first", std::string("/w"));
    // An answer without a model or folder keeps the known ones.
    book_.remember("t1", 1, SandboxMode::ReadOnly, "", std::string());
    book_.set_mode("t1", SessionMode::Ask);
  });
  ThreadState told = state("t1");
  EXPECT_EQ(told.mode, SessionMode::Ask);
  EXPECT_EQ(told.sandbox, SandboxMode::ReadOnly);
  EXPECT_EQ(told.approval_policy, records::approval_policy_for(SandboxMode::ReadOnly));
  EXPECT_EQ(told.model, "first");
  EXPECT_EQ(told.folder, "/w");
}

TEST_F(ThreadBookTest, APlanTurnMarksTheThreadUntilATurnInAnotherMode) {
  on_book([&] { book_.record_turn_state("t1", SessionMode::Plan, std::string("m1")); });
  ThreadState planned = state("t1");
  EXPECT_TRUE(planned.in_plan);
  EXPECT_EQ(planned.sandbox, records::sandbox_mode_for(SessionMode::Plan));
  EXPECT_EQ(planned.model, "m1");

  on_book([&] { book_.record_turn_state("t1", SessionMode::FullAccess, std::nullopt); });
  ThreadState after = state("t1");
  EXPECT_FALSE(after.in_plan);
  EXPECT_EQ(after.sandbox, records::sandbox_mode_for(SessionMode::FullAccess));
  EXPECT_EQ(after.approval_policy,
            records::approval_policy_for(records::sandbox_mode_for(SessionMode::FullAccess)));
  EXPECT_EQ(after.model, "m1");
}

TEST_F(ThreadBookTest, OneLockPerThread) {
  auto [held, same, other] = on_book([&] {
    auto guard = book_.lock_of("t1").try_lock();
    return std::tuple(guard.has_value(), book_.lock_of("t1").try_lock().has_value(),
                      book_.lock_of("t2").try_lock().has_value());
  });
  EXPECT_TRUE(held);
  EXPECT_FALSE(same);
  EXPECT_TRUE(other);
}

#ifndef NDEBUG
TEST_F(ThreadBookTest, AbortsWhenTouchedOffItsStrand) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(book_.set_mode("t1", SessionMode::Plan),
               "strand-confined state touched off its strand");
}
#endif

}  // namespace
}  // namespace kestrov_ide_engine::core
