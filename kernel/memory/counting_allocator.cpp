#include "kernel/memory/counting_allocator.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef KESTROV_USE_MIMALLOC
#include <mimalloc.h>
#else
#include <malloc.h>
#endif

namespace kestrov_kernel::memory {
namespace {

#ifdef KESTROV_USE_MIMALLOC
void* system_allocate(std::size_t bytes) {
  return mi_malloc(bytes);
}
void* system_allocate_zeroed(std::size_t count, std::size_t size) {
  return mi_calloc(count, size);
}
void* system_allocate_aligned(std::size_t bytes, std::size_t alignment) {
  return mi_malloc_aligned(bytes, alignment);
}
void* system_reallocate(void* block, std::size_t bytes) {
  return mi_realloc(block, bytes);
}
void system_release(void* block) {
  mi_free(block);
}
std::size_t system_usable_size(const void* block) {
  return mi_usable_size(block);
}
#else
void* system_allocate(std::size_t bytes) {
  return std::malloc(bytes);
}
void* system_allocate_zeroed(std::size_t count, std::size_t size) {
  return std::calloc(count, size);
}
void* system_allocate_aligned(std::size_t bytes, std::size_t alignment) {
  void* block = nullptr;
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  return ::posix_memalign(&block, alignment, bytes) == 0 ? block : nullptr;
}
void* system_reallocate(void* block, std::size_t bytes) {
  return std::realloc(block, bytes);
}
void system_release(void* block) {
  std::free(block);
}
std::size_t system_usable_size(const void* block) {
  return ::malloc_usable_size(const_cast<void*>(block));
}
#endif

// Each thread counts in a slot of its own (threads past the number of slots share one), so
// counting never moves a cache line between cores; readers add the slots up.
struct alignas(64) Slot {
  std::atomic<std::uint64_t> allocations{0};
  std::atomic<std::uint64_t> allocated_bytes{0};
  std::atomic<std::uint64_t> frees{0};
  std::atomic<std::uint64_t> freed_bytes{0};
};

constexpr unsigned SLOTS = 128;
constexpr unsigned NO_SLOT = ~0u;
constinit Slot slots[SLOTS];
constinit std::atomic<unsigned> next_slot{0};
alignas(64) constinit std::atomic<std::uint64_t> peak{0};
// Plain values: no thread-exit work, which an allocator could not do safely.
constinit thread_local unsigned own_slot_index = NO_SLOT;
constinit thread_local std::uint32_t allocations_since_peak_check = 0;

// Adding up the slots costs a few microseconds, so the peak is checked on large blocks and on
// every 1024th allocation of a thread.
constexpr std::size_t PEAK_CHECK_BYTES = 256 * 1024;
constexpr std::uint32_t PEAK_CHECK_EVERY = 1024;

Slot& own_slot() {
  unsigned index = own_slot_index;
  if (index == NO_SLOT) [[unlikely]] {
    index = next_slot.fetch_add(1, std::memory_order_relaxed) % SLOTS;
    own_slot_index = index;
  }
  return slots[index];
}

AllocationStats add_up_slots() {
  AllocationStats stats;
  std::uint64_t allocated_bytes = 0;
  std::uint64_t freed_bytes = 0;
  // All frees before all allocations: a block allocated in one slot and freed in another
  // meanwhile then counts as alive, never as negative.
  for (const Slot& slot : slots) {
    stats.frees += slot.frees.load(std::memory_order_relaxed);
    freed_bytes += slot.freed_bytes.load(std::memory_order_relaxed);
  }
  for (const Slot& slot : slots) {
    stats.allocations += slot.allocations.load(std::memory_order_relaxed);
    allocated_bytes += slot.allocated_bytes.load(std::memory_order_relaxed);
  }
  stats.live_bytes = allocated_bytes > freed_bytes ? allocated_bytes - freed_bytes : 0;
  return stats;
}

std::uint64_t raise_peak(std::uint64_t live) {
  std::uint64_t seen = peak.load(std::memory_order_relaxed);
  while (live > seen && !peak.compare_exchange_weak(seen, live, std::memory_order_relaxed)) {
  }
  return live > seen ? live : seen;
}

void* counted(void* block) {
  if (block == nullptr) return nullptr;
  const std::uint64_t bytes = system_usable_size(block);
  Slot& slot = own_slot();
  slot.allocations.fetch_add(1, std::memory_order_relaxed);
  slot.allocated_bytes.fetch_add(bytes, std::memory_order_relaxed);
  if (bytes >= PEAK_CHECK_BYTES || ++allocations_since_peak_check >= PEAK_CHECK_EVERY) {
    allocations_since_peak_check = 0;
    raise_peak(add_up_slots().live_bytes);
  }
  return block;
}

void count_free(std::uint64_t bytes) {
  Slot& slot = own_slot();
  slot.frees.fetch_add(1, std::memory_order_relaxed);
  slot.freed_bytes.fetch_add(bytes, std::memory_order_relaxed);
}

bool refused(std::size_t bytes) {
  if (bytes <= MAX_ALLOCATION_BYTES) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

AllocationStats allocation_stats() noexcept {
  AllocationStats stats = add_up_slots();
  stats.peak_bytes = raise_peak(stats.live_bytes);
  return stats;
}

void* allocate(std::size_t bytes) noexcept {
  if (refused(bytes)) return nullptr;
  return counted(system_allocate(bytes));
}

void* allocate_zeroed(std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  if (refused(bytes)) return nullptr;
  return counted(system_allocate_zeroed(count, size));
}

void* allocate_aligned(std::size_t bytes, std::size_t alignment) noexcept {
  if (refused(bytes)) return nullptr;
  return counted(system_allocate_aligned(bytes, alignment));
}

void* reallocate(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return allocate(bytes);
  if (refused(bytes)) return nullptr;
  // A size of 0 keeps a small block in both back ends (the system one would free it).
  if (bytes == 0) bytes = 1;
  const std::uint64_t before = system_usable_size(block);
  void* moved = system_reallocate(block, bytes);
  if (moved == nullptr) return nullptr;
  // Counted as the old block freed and a new one allocated, moved or not.
  count_free(before);
  return counted(moved);
}

void release(void* block) noexcept {
  if (block == nullptr) return;
  count_free(system_usable_size(block));
  system_release(block);
}

std::size_t usable_size(const void* block) noexcept {
  return block == nullptr ? 0 : system_usable_size(block);
}

}  // namespace kestrov_kernel::memory
