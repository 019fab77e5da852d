#include "app/settings/unreadable_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

#include "kernel/fs.h"
#include "kernel/log.h"
#include "kernel/time.h"

namespace kestrov_ide::settings {
namespace {

std::mutex g_mutex;
std::set<std::filesystem::path> g_unreadable;

// Enough names for any number of copies made within one millisecond.
constexpr int MAX_NAMES = 1000;

std::filesystem::path copy_name(const std::filesystem::path& path, std::int64_t ms, int n) {
  std::filesystem::path name = path;
  name += n == 0 ? fmt::format(".unreadable-{}", ms) : fmt::format(".unreadable-{}-{}", ms, n);
  return name;
}

kestrov_kernel::FileError errno_error(const std::filesystem::path& path, int err) {
  return {fmt::format("could not keep a copy of {}: {}", path.string(), std::strerror(err))};
}

// For file systems without hard links: the bytes go to a name created exclusively.
kestrov_kernel::Result<std::filesystem::path, kestrov_kernel::FileError> copy_to_new_name(
    const std::filesystem::path& path, std::int64_t ms) {
  auto bytes = kestrov_kernel::read_file(path);
  if (!bytes) return std::unexpected(bytes.error());
  for (int n = 0; n < MAX_NAMES; ++n) {
    std::filesystem::path name = copy_name(path, ms, n);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::unexpected(errno_error(path, errno));
    bool ok = kestrov_kernel::write_all(fd, *bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (!ok) {
      ::unlink(name.c_str());
      return std::unexpected(errno_error(path, err));
    }
    return name;
  }
  return std::unexpected(errno_error(path, EEXIST));
}

}  // namespace

void note_state_file_readability(const std::filesystem::path& path, bool unreadable) {
  std::lock_guard lock(g_mutex);
  if (unreadable)
    g_unreadable.insert(path);
  else
    g_unreadable.erase(path);
}

bool state_file_needs_keeping(const std::filesystem::path& path) {
  std::lock_guard lock(g_mutex);
  return g_unreadable.contains(path);
}

kestrov_kernel::Result<std::filesystem::path, kestrov_kernel::FileError> keep_state_file_copy(
    const std::filesystem::path& path, std::int64_t ms) {
  // A hard link keeps the very bytes, needs no read permission and never replaces
  // an existing name.
  for (int n = 0; n < MAX_NAMES; ++n) {
    std::filesystem::path name = copy_name(path, ms, n);
    if (::link(path.c_str(), name.c_str()) == 0) return name;
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return std::unexpected(errno_error(path, ENOENT));
    return copy_to_new_name(path, ms);
  }
  return std::unexpected(errno_error(path, EEXIST));
}

kestrov_kernel::Result<void, kestrov_kernel::FileError> keep_unreadable_state_before_write(
    const std::filesystem::path& path) {
  if (!state_file_needs_keeping(path)) return {};
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    note_state_file_readability(path, false);
    return {};
  }
  auto kept = keep_state_file_copy(path, kestrov_kernel::now_ms());
  if (!kept) {
    return std::unexpected(kestrov_kernel::FileError{fmt::format(
        "{} could not be read and is left in place: {}", path.string(), kept.error().text)});
  }
  note_state_file_readability(path, false);
  kestrov_kernel::log::warn("kestrov_ide::settings",
                            "{} could not be read; its old contents are kept in {}", path.string(),
                            kept->string());
  return {};
}

}  // namespace kestrov_ide::settings
