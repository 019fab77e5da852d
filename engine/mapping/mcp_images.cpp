#include "engine/mapping/mcp_images.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "kernel/fs.h"

namespace kestrov_ide_engine::mapping {

namespace {

using kestrov_kernel::FileError;

FileError errno_error(std::string_view what, const std::filesystem::path& path) {
  return {fmt::format("{} {}: {}", what, path.string(), std::strerror(errno))};
}

// Closes a descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// A regular file (not a link) owned by this user.
bool is_own_regular_file(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

}  // namespace

std::filesystem::path mcp_image_folder() {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path base = tmp && *tmp ? std::filesystem::path(tmp) : "/tmp";
  return base / fmt::format("kestrov-ide-mcp-images-{}", ::geteuid());
}

std::expected<void, FileError> ensure_private_folder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::unexpected(errno_error("could not create", folder));
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0)
    return std::unexpected(errno_error("could not read", folder));
  if (!S_ISDIR(info.st_mode))
    return std::unexpected(FileError{fmt::format("{} is not a folder", folder.string())});
  if (info.st_uid != ::geteuid())
    return std::unexpected(FileError{fmt::format("{} belongs to another user", folder.string())});
  if ((info.st_mode & 077) != 0)
    return std::unexpected(FileError{fmt::format("{} is open to other users", folder.string())});
  return {};
}

std::string_view image_extension(std::string_view mime_type) {
  if (mime_type == "image/jpeg" || mime_type == "image/jpg") return "jpg";
  if (mime_type == "image/gif") return "gif";
  if (mime_type == "image/webp") return "webp";
  if (mime_type == "image/svg+xml") return "svg";
  return "png";
}

std::expected<std::filesystem::path, FileError> save_image_file(const std::filesystem::path& folder,
                                                                std::string_view name,
                                                                std::string_view bytes) {
  if (auto checked = ensure_private_folder(folder); !checked)
    return std::unexpected(checked.error());
  std::filesystem::path target = folder / std::string(name);
  if (is_own_regular_file(target)) return target;

  std::string temporary = (folder / ".saving-XXXXXX").string();
  Fd file{::mkostemp(temporary.data(), O_CLOEXEC)};  // O_EXCL: always a new file
  if (file.fd < 0) return std::unexpected(errno_error("could not create a file in", folder));
  bool written = kestrov_kernel::write_all(file.fd, bytes) && ::fsync(file.fd) == 0;
  int link_result = written ? ::link(temporary.c_str(), target.c_str()) : -1;
  int link_errno = errno;
  ::unlink(temporary.c_str());
  if (!written)
    return std::unexpected(FileError{fmt::format("could not write {}", target.string())});
  if (link_result != 0) {
    // Another call saved the same image first.
    if (link_errno == EEXIST && is_own_regular_file(target)) return target;
    errno = link_errno;
    return std::unexpected(errno_error("could not save", target));
  }
  return target;
}

}  // namespace kestrov_ide_engine::mapping
