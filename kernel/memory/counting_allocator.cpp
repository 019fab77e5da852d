#include "kernel/memory/counting_allocator.h"

#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

// Each thread counts in plain counters of its own: an increment is a load and a store, no
// locked instruction, and no cache line moves between cores. The counters of running threads
// sit in a list that readers walk under a mutex; the mutex is otherwise taken only when a
// thread first counts and when it exits, and an exiting thread folds its counts into
// `exited`. The counters are atomics only so that readers may load them while their thread
// stores.
struct Counters {
  std::atomic<std::uint64_t> allocations{0};
  std::atomic<std::uint64_t> allocated_bytes{0};
  std::atomic<std::uint64_t> frees{0};
  std::atomic<std::uint64_t> freed_bytes{0};
};

struct ThreadCounters {
  Counters counts;
  ThreadCounters* previous = nullptr;
  ThreadCounters* next = nullptr;
};

enum class ThreadState : unsigned char { Unlisted, Listed, Exited };

constinit std::mutex threads_mutex;
constinit ThreadCounters* threads = nullptr;  // guarded by threads_mutex
// Counts of threads that have exited, and those a thread makes while it exits, after its own
// counters have left the list (the only counts that take a locked instruction).
constinit Counters exited;
constinit pthread_key_t exit_key = 0;
constinit bool exit_key_made = false;  // guarded by threads_mutex
alignas(64) constinit std::atomic<std::uint64_t> peak{0};
// Constant-initialised and trivially destroyed: an allocator cannot rely on thread_local
// constructors or destructors, which allocate themselves. Thread exit is seen through a
// pthread key instead.
constinit thread_local ThreadCounters own_counters;
constinit thread_local ThreadState own_state = ThreadState::Unlisted;
constinit thread_local std::uint32_t allocations_since_peak_check = 0;

// Adding up the counters costs a few microseconds, so the peak is checked on large blocks and
// on every 1024th allocation of a thread.
constexpr std::size_t PEAK_CHECK_BYTES = 256 * 1024;
constexpr std::uint32_t PEAK_CHECK_EVERY = 1024;

void bump(std::atomic<std::uint64_t>& counter, std::uint64_t by) {
  counter.store(counter.load(std::memory_order_relaxed) + by, std::memory_order_relaxed);
}

void add_to_exited(const Counters& counts) {
  exited.allocations.fetch_add(counts.allocations.load(std::memory_order_relaxed),
                               std::memory_order_relaxed);
  exited.allocated_bytes.fetch_add(counts.allocated_bytes.load(std::memory_order_relaxed),
                                   std::memory_order_relaxed);
  exited.frees.fetch_add(counts.frees.load(std::memory_order_relaxed), std::memory_order_relaxed);
  exited.freed_bytes.fetch_add(counts.freed_bytes.load(std::memory_order_relaxed),
                               std::memory_order_relaxed);
}

// Run by the exiting thread itself, while its thread-locals still exist.
void fold_exiting_thread(void*) {
  std::lock_guard lock(threads_mutex);
  ThreadCounters& mine = own_counters;
  add_to_exited(mine.counts);
  if (mine.previous) mine.previous->next = mine.next;
  if (mine.next) mine.next->previous = mine.previous;
  if (threads == &mine) threads = mine.next;
  own_state = ThreadState::Exited;
}

// A child forked while another thread held the mutex would wait on it forever at its next
// peak check: fork takes the mutex first and both sides let it go.
void hold_mutex_across_fork() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    ::pthread_atfork([] { threads_mutex.lock(); }, [] { threads_mutex.unlock(); },
                     [] { threads_mutex.unlock(); });
  });
}

void list_own_counters() {
  ThreadCounters& mine = own_counters;
  bool key_made = false;
  {
    std::lock_guard lock(threads_mutex);
    if (!exit_key_made) exit_key_made = ::pthread_key_create(&exit_key, fold_exiting_thread) == 0;
    key_made = exit_key_made;
    mine.next = threads;
    if (threads) threads->previous = &mine;
    threads = &mine;
    own_state = ThreadState::Listed;
  }
  // Outside the lock: these may allocate, which counts in the counters just listed.
  hold_mutex_across_fork();
  if (!key_made || ::pthread_setspecific(exit_key, &mine) != 0) fold_exiting_thread(nullptr);
}

Counters& own() {
  if (own_state == ThreadState::Listed) [[likely]] {
    return own_counters.counts;
  }
  if (own_state == ThreadState::Unlisted) {
    list_own_counters();
    if (own_state == ThreadState::Listed) return own_counters.counts;
  }
  return exited;
}

// One block more in the `number` and `bytes` counters of the calling thread.
void count(std::atomic<std::uint64_t> Counters::*number,
           std::atomic<std::uint64_t> Counters::*bytes, std::uint64_t size) {
  Counters& counts = own();
  if (&counts == &exited) [[unlikely]] {
    (counts.*number).fetch_add(1, std::memory_order_relaxed);
    (counts.*bytes).fetch_add(size, std::memory_order_relaxed);
    return;
  }
  bump(counts.*number, 1);
  bump(counts.*bytes, size);
}

AllocationStats add_up_counters() {
  AllocationStats stats;
  std::uint64_t allocated_bytes = 0;
  std::uint64_t freed_bytes = 0;
  auto add_frees = [&](const Counters& counts) {
    stats.frees += counts.frees.load(std::memory_order_relaxed);
    freed_bytes += counts.freed_bytes.load(std::memory_order_relaxed);
  };
  auto add_allocations = [&](const Counters& counts) {
    stats.allocations += counts.allocations.load(std::memory_order_relaxed);
    allocated_bytes += counts.allocated_bytes.load(std::memory_order_relaxed);
  };
  {
    std::lock_guard lock(threads_mutex);
    // All frees before all allocations: a block allocated by one thread and freed by another
    // meanwhile then counts as alive, never as negative.
    add_frees(exited);
    for (const ThreadCounters* thread = threads; thread; thread = thread->next) {
      add_frees(thread->counts);
    }
    add_allocations(exited);
    for (const ThreadCounters* thread = threads; thread; thread = thread->next) {
      add_allocations(thread->counts);
    }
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
  count(&Counters::allocations, &Counters::allocated_bytes, bytes);
  if (bytes >= PEAK_CHECK_BYTES || ++allocations_since_peak_check >= PEAK_CHECK_EVERY) {
    allocations_since_peak_check = 0;
    raise_peak(add_up_counters().live_bytes);
  }
  return block;
}

void count_free(std::uint64_t bytes) {
  count(&Counters::frees, &Counters::freed_bytes, bytes);
}

bool refused(std::size_t bytes) {
  if (bytes <= MAX_ALLOCATION_BYTES) return false;
  errno = ENOMEM;
  return true;
}

}  // namespace

AllocationStats allocation_stats() noexcept {
  AllocationStats stats = add_up_counters();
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
