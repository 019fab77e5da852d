#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>

#include "kernel/fs.h"
#include "kernel/result.h"

namespace kestrov_storage {

// Why a file could not be mapped. `unreserved` is set when the file opened but its
// blocks could not be reserved (a full disk): a write through a mapping of it could
// fault with SIGBUS, so it is not mapped at all.
struct MapError {
  kestrov_kernel::FileError file;
  bool unreserved = false;
};

// A file of a fixed size, mapped shared for reading and writing as a whole. Changes
// reach the file through the operating system's write-back.
class MappedFile {
 public:
  // Opens or creates the file (0666 before the umask) and its folder chain, cuts or
  // extends it with zero bytes to exactly `size`, reserves its blocks on disk, and maps
  // it.
  static kestrov_kernel::Result<MappedFile, MapError> open(const std::filesystem::path& path,
                                                           std::size_t size);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  unsigned char* data() { return data_; }
  const unsigned char* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Schedules the write-back of the whole mapping (MS_ASYNC), or with `wait` performs
  // it before returning (MS_SYNC).
  kestrov_kernel::Result<void, kestrov_kernel::FileError> sync(bool wait) const;

 private:
  MappedFile(std::filesystem::path path, int fd, unsigned char* data, std::size_t size)
      : path_(std::move(path)), fd_(fd), data_(data), size_(size) {}
  void release();

  std::filesystem::path path_;
  int fd_ = -1;
  unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace kestrov_storage
