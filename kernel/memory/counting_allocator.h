#pragma once

// The process-wide allocator: every heap block of the program comes from here (operator new
// and the C allocation functions are replaced in the program; see global_allocator.cpp), so
// the counters below cover the whole process. Blocks come from mimalloc, whose frees from
// another thread are cheap: messages built on a reader thread and dropped on their owner's
// are the common case. Sanitizer builds count on top of the system allocator instead, which
// the sanitizer watches.

#include <cstddef>
#include <cstdint>

namespace kestrov_kernel::memory {

// Larger single requests are refused: they are a corrupted length, never a real need.
inline constexpr std::size_t MAX_ALLOCATION_BYTES = 2'147'483'648;

struct AllocationStats {
  std::uint64_t allocations = 0;
  std::uint64_t frees = 0;
  // Usable bytes of the blocks alive now, and the most there were at once. The peak is
  // checked on every large block, now and then on small ones and on every reading, so it may
  // miss a short rise made of small blocks.
  std::uint64_t live_bytes = 0;
  std::uint64_t peak_bytes = 0;
};

AllocationStats allocation_stats() noexcept;

// A block of at least `bytes`, or null when refused or out of memory.
void* allocate(std::size_t bytes) noexcept;
// `count` × `size` zeroed bytes; null also when the product overflows.
void* allocate_zeroed(std::size_t count, std::size_t size) noexcept;
// `alignment` is a power of two.
void* allocate_aligned(std::size_t bytes, std::size_t alignment) noexcept;
// Grows or shrinks a block (null `block` allocates). On failure the old block stays valid.
void* reallocate(void* block, std::size_t bytes) noexcept;
// Null is ignored.
void release(void* block) noexcept;
std::size_t usable_size(const void* block) noexcept;

}  // namespace kestrov_kernel::memory
