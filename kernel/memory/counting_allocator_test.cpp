#include "kernel/memory/counting_allocator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <latch>
#include <limits>
#include <thread>
#include <vector>

namespace kestrov_kernel::memory {
namespace {

TEST(CountingAllocator, CountsBlocksAndTheirBytesUntilFreed) {
  const auto before = allocation_stats();
  void* small = allocate(100);
  void* large = allocate(1 << 20);
  ASSERT_NE(small, nullptr);
  ASSERT_NE(large, nullptr);
  const auto during = allocation_stats();
  EXPECT_EQ(during.allocations, before.allocations + 2);
  EXPECT_EQ(during.live_bytes, before.live_bytes + usable_size(small) + usable_size(large));
  // A large block always checks the peak.
  EXPECT_GE(during.peak_bytes, during.live_bytes);

  release(small);
  release(large);
  release(nullptr);
  const auto after = allocation_stats();
  EXPECT_EQ(after.frees, before.frees + 2);
  EXPECT_EQ(after.live_bytes, before.live_bytes);
  EXPECT_EQ(after.peak_bytes, during.peak_bytes);
}

TEST(CountingAllocator, RefusesOversizedAndOverflowingRequests) {
  const auto before = allocation_stats();
  errno = 0;
  EXPECT_EQ(allocate(MAX_ALLOCATION_BYTES + 1), nullptr);
  EXPECT_EQ(errno, ENOMEM);
  EXPECT_EQ(allocate_aligned(MAX_ALLOCATION_BYTES + 1, 64), nullptr);
  EXPECT_EQ(allocate_zeroed(std::numeric_limits<std::size_t>::max() / 2, 3), nullptr);
  EXPECT_EQ(allocate_zeroed(2, MAX_ALLOCATION_BYTES / 2 + 1), nullptr);

  // A refused reallocation leaves the block as it was.
  auto* block = static_cast<char*>(allocate(16));
  std::memcpy(block, "kept", 5);
  EXPECT_EQ(reallocate(block, MAX_ALLOCATION_BYTES + 1), nullptr);
  EXPECT_STREQ(block, "kept");
  release(block);
  const auto after = allocation_stats();
  EXPECT_EQ(after.allocations, before.allocations + 1);
  EXPECT_EQ(after.live_bytes, before.live_bytes);
}

TEST(CountingAllocator, ReallocationKeepsTheContentAndCountsTheMove) {
  const auto before = allocation_stats();
  auto* block = static_cast<char*>(allocate(8));
  std::memcpy(block, "abcdefg", 8);
  block = static_cast<char*>(reallocate(block, 100'000));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "abcdefg");
  // A size of 0 keeps a block instead of freeing it behind the caller's back.
  block = static_cast<char*>(reallocate(block, 0));
  ASSERT_NE(block, nullptr);
  const auto during = allocation_stats();
  EXPECT_EQ(during.allocations, before.allocations + 3);
  EXPECT_EQ(during.frees, before.frees + 2);
  EXPECT_EQ(during.live_bytes, before.live_bytes + usable_size(block));
  release(block);

  void* fresh = reallocate(nullptr, 32);
  ASSERT_NE(fresh, nullptr);
  release(fresh);
  EXPECT_EQ(allocation_stats().live_bytes, before.live_bytes);
}

TEST(CountingAllocator, AlignedAndZeroedBlocks) {
  for (std::size_t alignment : {8u, 64u, 4096u}) {
    void* block = allocate_aligned(300, alignment);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignment, 0u) << alignment;
    release(block);
  }
  auto* zeroed = static_cast<unsigned char*>(allocate_zeroed(64, 16));
  ASSERT_NE(zeroed, nullptr);
  for (int i = 0; i < 64 * 16; ++i) ASSERT_EQ(zeroed[i], 0) << i;
  release(zeroed);
}

// Threads count in counters of their own: what they count must show while they run, and
// stay counted once they have exited, also for blocks one thread allocates and another frees.
TEST(CountingAllocator, CountsEveryThreadWhileItRunsAndAfterItExits) {
  constexpr std::size_t THREADS = 4;
  constexpr std::size_t BLOCKS = 500;
  const auto before = allocation_stats();
  std::vector<std::vector<void*>> blocks(THREADS);
  std::vector<std::uint64_t> bytes(THREADS, 0);
  std::latch allocated(THREADS + 1);
  std::latch read(1);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < BLOCKS; ++i) {
        void* block = allocate(16 + i % 200);
        bytes[t] += usable_size(block);
        blocks[t].push_back(block);
      }
      allocated.arrive_and_wait();
      read.wait();
      // Each thread frees its neighbour's blocks.
      for (void* block : blocks[(t + 1) % THREADS]) release(block);
    });
  }
  allocated.arrive_and_wait();
  const auto during = allocation_stats();
  std::uint64_t all_bytes = 0;
  for (std::uint64_t b : bytes) all_bytes += b;
  EXPECT_EQ(during.allocations, before.allocations + THREADS * BLOCKS);
  EXPECT_EQ(during.frees, before.frees);
  EXPECT_EQ(during.live_bytes, before.live_bytes + all_bytes);
  EXPECT_GE(during.peak_bytes, during.live_bytes);

  read.count_down();
  for (std::thread& thread : threads) thread.join();
  const auto after = allocation_stats();
  EXPECT_EQ(after.allocations, during.allocations);
  EXPECT_EQ(after.frees, before.frees + THREADS * BLOCKS);
  EXPECT_EQ(after.live_bytes, before.live_bytes);
}

}  // namespace
}  // namespace kestrov_kernel::memory
