#include "storage/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace kestrov_storage {
namespace {

using kestrov_kernel::FileError;

FileError errno_error(std::string_view what, const std::filesystem::path& path, int err) {
  return FileError{fmt::format("could not {} {}: {}", what, path.string(), std::strerror(err))};
}

}  // namespace

kestrov_kernel::Result<MappedFile, MapError> MappedFile::open(const std::filesystem::path& path,
                                                              std::size_t size) {
  if (path.has_parent_path()) {
    if (auto made = kestrov_kernel::create_dirs(path.parent_path()); !made)
      return std::unexpected(MapError{made.error()});
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(MapError{errno_error("open", path, errno)});
  auto fail = [&](std::string_view what) {
    int err = errno;
    ::close(fd);
    return std::unexpected(MapError{errno_error(what, path, err)});
  };

  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail("read the size of");
  if (static_cast<std::size_t>(st.st_size) != size) {
    int rc;
    do rc = ::ftruncate(fd, static_cast<off_t>(size));
    while (rc != 0 && errno == EINTR);
    if (rc != 0) return fail("resize");
  }
  // ftruncate leaves holes; a store into a hole on a full disk raises SIGBUS instead of
  // returning an error, so every block is reserved before anything is mapped.
  int reserved;
  do reserved = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
  while (reserved == EINTR);
  if (reserved != 0) {
    ::close(fd);
    return std::unexpected(MapError{errno_error("reserve space for", path, reserved), true});
  }
  void* mapped = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED) return fail("map");
  return MappedFile(path, fd, static_cast<unsigned char*>(mapped), size);
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : path_(std::move(other.path_)),
      fd_(std::exchange(other.fd_, -1)),
      data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this != &other) {
    release();
    path_ = std::move(other.path_);
    fd_ = std::exchange(other.fd_, -1);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

MappedFile::~MappedFile() {
  release();
}

void MappedFile::release() {
  // Unmapping keeps the written pages in the page cache; nothing is lost.
  if (data_ != nullptr) ::munmap(data_, size_);
  if (fd_ >= 0) ::close(fd_);
  data_ = nullptr;
  fd_ = -1;
}

kestrov_kernel::Result<void, FileError> MappedFile::sync(bool wait) const {
  // mmap returns a page-aligned start, so the whole mapping is one valid range.
  if (::msync(data_, size_, wait ? MS_SYNC : MS_ASYNC) != 0)
    return std::unexpected(errno_error("write back", path_, errno));
  return {};
}

}  // namespace kestrov_storage
