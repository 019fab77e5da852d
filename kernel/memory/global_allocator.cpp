// Replaces operator new and delete and the C allocation functions of the whole program with
// the counting allocator. Linked into the program and the benchmarks only: sanitizer builds
// keep the sanitizer's own allocator.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <new>

#include "kernel/memory/counting_allocator.h"

namespace memory = kestrov_kernel::memory;

namespace {

bool is_power_of_two(std::size_t n) {
  return n != 0 && (n & (n - 1)) == 0;
}

std::size_t page_size() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

void* new_block(std::size_t bytes) {
  void* block = memory::allocate(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* new_aligned_block(std::size_t bytes, std::align_val_t alignment) {
  void* block = memory::allocate_aligned(bytes, static_cast<std::size_t>(alignment));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

extern "C" {

void* malloc(std::size_t bytes) {
  return memory::allocate(bytes);
}
void free(void* block) {
  memory::release(block);
}
void* calloc(std::size_t count, std::size_t size) {
  return memory::allocate_zeroed(count, size);
}
void* realloc(void* block, std::size_t bytes) {
  return memory::reallocate(block, bytes);
}

void* reallocarray(void* block, std::size_t count, std::size_t size) {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return memory::reallocate(block, bytes);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t bytes) {
  if (!is_power_of_two(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
  void* block = memory::allocate_aligned(bytes, alignment);
  if (block == nullptr) return ENOMEM;
  *out = block;
  return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t bytes) {
  if (!is_power_of_two(alignment)) {
    errno = EINVAL;
    return nullptr;
  }
  return memory::allocate_aligned(bytes, alignment);
}

void* memalign(std::size_t alignment, std::size_t bytes) {
  return aligned_alloc(alignment, bytes);
}

void* valloc(std::size_t bytes) {
  return memory::allocate_aligned(bytes, page_size());
}

void* pvalloc(std::size_t bytes) {
  // Checked before rounding up, which would wrap a huge size round to a small one.
  if (bytes > memory::MAX_ALLOCATION_BYTES) {
    errno = ENOMEM;
    return nullptr;
  }
  const std::size_t page = page_size();
  return memory::allocate_aligned(bytes == 0 ? page : (bytes + page - 1) / page * page, page);
}

std::size_t malloc_usable_size(void* block) {
  return memory::usable_size(block);
}

}  // extern "C"

void* operator new(std::size_t bytes) {
  return new_block(bytes);
}
void* operator new[](std::size_t bytes) {
  return new_block(bytes);
}
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  return memory::allocate(bytes);
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return memory::allocate(bytes);
}
void* operator new(std::size_t bytes, std::align_val_t alignment) {
  return new_aligned_block(bytes, alignment);
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
  return new_aligned_block(bytes, alignment);
}
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return memory::allocate_aligned(bytes, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t bytes, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
  return memory::allocate_aligned(bytes, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
  memory::release(block);
}
void operator delete[](void* block) noexcept {
  memory::release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  memory::release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  memory::release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  memory::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  memory::release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  memory::release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  memory::release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  memory::release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  memory::release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  memory::release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  memory::release(block);
}
