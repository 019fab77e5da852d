#include "app/workspace/undo/file_snapshots.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <fmt/format.h>

#include "app/workspace/save_file.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;

RestoreError restore_error(const fs::path& path, const std::error_code& code) {
  return RestoreError{fmt::format("{}: {}", path.string(), code.message())};
}

// A file changed by a write, and how it was before.
struct Touched {
  FileSnapshot before;
  // Its permission bits, for a file that is deleted: written back, it gets them again.
  std::optional<mode_t> deleted_mode;
  // Folders made for it, outermost first.
  std::vector<fs::path> made_folders;
};

// Creates the missing folders above `file` and lists the ones it made.
std::expected<std::vector<fs::path>, std::error_code> make_parent_folders(const fs::path& file) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path folder = file.parent_path(); !folder.empty() && folder != folder.parent_path();
       folder = folder.parent_path()) {
    if (fs::exists(fs::symlink_status(folder, ec))) break;
    missing.insert(missing.begin(), folder);
  }
  std::vector<fs::path> made;
  for (const fs::path& folder : missing) {
    if (!fs::create_directory(folder, ec) && ec) {
      for (auto it = made.rbegin(); it != made.rend(); ++it) fs::remove(*it, ec);
      return std::unexpected(ec);
    }
    made.push_back(folder);
  }
  return made;
}

std::error_code delete_file(const fs::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {errno, std::system_category()};
  return {};
}

std::error_code write_snapshot(const FileSnapshot& snapshot) {
  if (!snapshot.content) return delete_file(snapshot.path);
  auto saved = save_file_atomically(snapshot.path, *snapshot.content);
  return saved ? std::error_code{} : saved.error().code;
}

// Puts the touched files back, newest first, and removes the folders made for them.
// Returns what could not be put back.
std::vector<std::string> roll_back(std::vector<Touched>& touched) {
  std::vector<std::string> failures;
  for (auto it = touched.rbegin(); it != touched.rend(); ++it) {
    std::error_code ec = write_snapshot(it->before);
    if (!ec && it->deleted_mode && ::chmod(it->before.path.c_str(), *it->deleted_mode) != 0)
      ec = std::error_code(errno, std::system_category());
    if (ec) failures.push_back(restore_error(it->before.path, ec).text);
    std::error_code ignored;
    // Only empty folders go; one that holds something else now stays.
    for (auto folder = it->made_folders.rbegin(); folder != it->made_folders.rend(); ++folder)
      fs::remove(*folder, ignored);
  }
  return failures;
}

RestoreError failed_and_rolled_back(RestoreError error, std::vector<Touched>& touched) {
  std::vector<std::string> left = roll_back(touched);
  for (const std::string& failure : left) {
    error.text += fmt::format(
        fmt::runtime(kestrov_kernel::tr(" Không trả lại được {}.", " Could not put back {}.")),
        failure);
  }
  return error;
}

}  // namespace

std::expected<std::optional<std::string>, std::error_code> read_file_if_exists(
    const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>{};
    return std::unexpected(std::error_code(errno, std::system_category()));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      std::error_code ec(errno, std::system_category());
      ::close(fd);
      return std::unexpected(ec);
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return std::optional<std::string>(std::move(bytes));
}

kestrov_kernel::Result<std::vector<FileSnapshot>, RestoreError> capture_file_snapshots(
    const std::vector<fs::path>& paths) {
  std::vector<FileSnapshot> snapshots;
  snapshots.reserve(paths.size());
  for (const fs::path& path : paths) {
    auto content = read_file_if_exists(path);
    if (!content) return std::unexpected(restore_error(path, content.error()));
    snapshots.push_back(FileSnapshot{path, std::move(*content)});
  }
  return snapshots;
}

kestrov_kernel::Result<void, RestoreError> write_files_in_order(
    const std::vector<FileSnapshot>& files) {
  std::vector<Touched> touched;
  for (const FileSnapshot& file : files) {
    auto before = read_file_if_exists(file.path);
    if (!before) {
      return std::unexpected(
          failed_and_rolled_back(restore_error(file.path, before.error()), touched));
    }
    // A deletion of a missing file changes nothing.
    if (!file.content && !*before) continue;
    Touched entry{FileSnapshot{file.path, std::move(*before)}, std::nullopt, {}};
    if (struct stat st{}; !file.content && ::stat(file.path.c_str(), &st) == 0)
      entry.deleted_mode = st.st_mode & 07777;
    if (file.content) {
      auto made = make_parent_folders(file.path);
      if (!made) {
        return std::unexpected(
            failed_and_rolled_back(restore_error(file.path, made.error()), touched));
      }
      entry.made_folders = std::move(*made);
    }
    if (std::error_code ec = write_snapshot(file)) {
      touched.push_back(std::move(entry));
      return std::unexpected(failed_and_rolled_back(restore_error(file.path, ec), touched));
    }
    touched.push_back(std::move(entry));
  }
  return {};
}

kestrov_kernel::Result<void, RestoreError> restore_file_snapshots(
    const std::vector<FileSnapshot>& snapshots) {
  std::vector<FileSnapshot> ordered;
  ordered.reserve(snapshots.size());
  for (const FileSnapshot& snapshot : snapshots)
    if (snapshot.content) ordered.push_back(snapshot);
  for (const FileSnapshot& snapshot : snapshots)
    if (!snapshot.content) ordered.push_back(snapshot);
  return write_files_in_order(ordered);
}

}  // namespace kestrov_ide::workspace
