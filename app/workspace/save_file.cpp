#include "app/workspace/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <expected>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/fs.h"

namespace kestrov_ide::workspace {
namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int MAX_LINKS = 40;

SaveError save_error(const std::filesystem::path& path, int err) {
  std::error_code code(err, std::system_category());
  return SaveError{code, fmt::format(fmt::runtime(kestrov_kernel::tr("Không ghi được {}: {}",
                                                                     "Could not write {}: {}")),
                                     path.string(), code.message())};
}

// The file a chain of symbolic links ends at; the path itself when it is no link. A link
// to a missing file gives that file, so writing creates it.
std::expected<std::filesystem::path, int> link_target(std::filesystem::path path) {
  for (int hops = 0; hops <= MAX_LINKS; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      return std::unexpected(errno);
    }
    if (!S_ISLNK(st.st_mode)) return path;
    std::error_code ec;
    std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return std::unexpected(ec.value());
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return std::unexpected(ELOOP);
}

}  // namespace

kestrov_kernel::Result<void, SaveError> save_file_atomically(const std::filesystem::path& path,
                                                             std::string_view text) {
  auto resolved = link_target(path);
  if (!resolved) return std::unexpected(save_error(path, resolved.error()));
  const std::filesystem::path& target = *resolved;

  // An existing file keeps its mode; a new one gets the usual 0666 less the umask.
  std::optional<mode_t> kept_mode;
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0) kept_mode = st.st_mode & 07777;

  std::filesystem::path temp =
      target.parent_path() / ("." + target.filename().string() + ".kestrov-ide-save");
  // O_EXCL and O_NOFOLLOW: never write through something planted at the temporary name.
  // One left by a save that was cut off is ours to replace.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), flags, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0)
    fd = ::open(temp.c_str(), flags, 0666);
  if (fd < 0) return std::unexpected(save_error(path, errno));

  auto fail = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(save_error(path, err));
  };
  if (kept_mode && ::fchmod(fd, *kept_mode) != 0) return fail(errno);
  if (!kestrov_kernel::write_all(fd, text)) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(std::exchange(fd, -1)) != 0) return fail(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
  return {};
}

}  // namespace kestrov_ide::workspace
