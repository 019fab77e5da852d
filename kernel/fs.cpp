#include "kernel/fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace kestrov_kernel {
namespace {

FileError errno_error(std::string_view what, const std::filesystem::path& path, int err) {
  return FileError{fmt::format("could not {} {}: {}", what, path.string(), std::strerror(err))};
}

}  // namespace

Result<std::string, FileError> read_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(errno_error("read", path, errno));
  std::string out;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
    out.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return std::unexpected(errno_error("read", path, err));
    }
    if (n == 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

Result<void, FileError> create_dirs(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec)
    return std::unexpected(
        FileError{fmt::format("could not create {}: {}", folder.string(), ec.message())});
  return {};
}

std::filesystem::path json_temp_path(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp.replace_extension("json.tmp");
  return temp;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

Result<void, FileError> write_file_atomic(const std::filesystem::path& target,
                                          std::string_view bytes,
                                          const AtomicWriteOptions& options) {
  if (options.create_parents && target.has_parent_path()) {
    if (auto made = create_dirs(target.parent_path()); !made) return made;
  }
  std::filesystem::path temp = options.temp_path;
  if (temp.empty()) temp = std::filesystem::path(target.string() + ".tmp");

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, options.mode);
  if (fd < 0) return std::unexpected(errno_error("write", temp, errno));
  // From here on the temporary file is ours: no failure leaves it behind.
  auto fail = [&](std::string_view what, const std::filesystem::path& path, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(errno_error(what, path, err));
  };
  // A file left by an earlier run keeps its old mode; narrow it where asked for.
  if (options.mode != 0666) ::fchmod(fd, options.mode);
  if (!write_all(fd, bytes)) return fail("write", temp, errno);
  if (options.sync && ::fsync(fd) != 0) return fail("flush", temp, errno);
  int closed = ::close(std::exchange(fd, -1));
  if (closed != 0) return fail("write", temp, errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail("replace", target, errno);
  return {};
}

}  // namespace kestrov_kernel
