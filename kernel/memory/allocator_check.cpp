// Run by the tests as a program of its own, built without sanitizers: checks that operator
// new, the C allocation functions and the C library's own allocations all reach the counting
// allocator, that oversized requests are refused, and that blocks freed on another thread
// are counted, and that a forked child can allocate while another thread reads the counters.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "kernel/memory/counting_allocator.h"

namespace {

using kestrov_kernel::memory::allocation_stats;
using kestrov_kernel::memory::MAX_ALLOCATION_BYTES;

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "allocator check failed: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  const auto before = allocation_stats();

  auto* numbers = new std::vector<int>(100'000);
  char* copy = ::strdup("copied by the C library");
  void* aligned = nullptr;
  check(::posix_memalign(&aligned, 256, 1000) == 0, "posix_memalign gives a block");
  check(reinterpret_cast<std::uintptr_t>(aligned) % 256 == 0, "posix_memalign aligns");
  void* grown = std::realloc(std::malloc(10), 100'000);
  check(grown != nullptr, "realloc grows a block");

  const auto during = allocation_stats();
  check(during.allocations >= before.allocations + 5, "every allocation is counted");
  check(during.live_bytes >= before.live_bytes + 400'000, "live bytes include the new blocks");
  check(during.peak_bytes >= during.live_bytes, "the peak is at least what lives now");

  volatile std::size_t too_large = MAX_ALLOCATION_BYTES + 1;
  bool threw = false;
  try {
    char* never = new char[too_large];
    delete[] never;
  } catch (const std::bad_alloc&) {
    threw = true;
  }
  check(threw, "operator new refuses more than 2 GiB");
  check(std::malloc(too_large) == nullptr, "malloc refuses more than 2 GiB");

  // Built on one thread, freed on another, as messages of a connection are.
  std::vector<std::string*> messages;
  std::thread producer([&] {
    for (int i = 0; i < 1000; ++i) messages.push_back(new std::string(100, 'x'));
  });
  producer.join();
  std::thread consumer([&] {
    for (auto* message : messages) delete message;
  });
  consumer.join();

  // Reading the counters takes a lock; a child forked meanwhile must not inherit it taken.
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    while (reading) allocation_stats();
  });
  int children_done = 0;
  for (int i = 0; i < 50; ++i) {
    pid_t child = ::fork();
    if (child == 0) {
      void* large = std::malloc(1 << 20);  // a large block checks the peak, under the lock
      std::free(large);
      ::_exit(0);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) ++children_done;
  }
  reading = false;
  reader.join();
  check(children_done == 50, "forked children allocate while another thread reads");

  delete numbers;
  std::free(copy);
  std::free(aligned);
  std::free(grown);

  const auto after = allocation_stats();
  check(after.frees >= during.frees + 1004, "every free is counted");
  check(after.live_bytes + 400'000 <= during.live_bytes, "freed blocks leave the live bytes");
  check(after.peak_bytes >= during.peak_bytes, "the peak never falls");

  std::printf("allocator check: %d failed\n", failures);
  return failures == 0 ? 0 : 1;
}
