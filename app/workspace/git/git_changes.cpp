#include "app/workspace/git/git_changes.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "app/workspace/git/run_git.h"
#include "kernel/fs.h"

namespace kestrov_ide::workspace::git {

namespace {

namespace fs = std::filesystem;

std::vector<std::string> with_paths(std::vector<std::string> args,
                                    const std::vector<std::string>& paths) {
  args.emplace_back("--");
  args.insert(args.end(), paths.begin(), paths.end());
  return args;
}

// A name no other call of this or another process takes at the same time.
fs::path hunk_patch_path() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  const long long nanos = std::max<long long>(
      0, std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
  std::error_code error;
  fs::path folder = fs::temp_directory_path(error);
  if (error) folder = "/tmp";
  return folder / fmt::format("kestrov-ide-hunk-{}-{}.patch", ::getpid(), nanos);
}

GitChange write_patch(const fs::path& path, const std::string& patch) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  bool written = fd >= 0 && kestrov_kernel::write_all(fd, patch);
  const int saved = errno;
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (!written)
    return std::unexpected(
        GitError::failed(fmt::format("{}: {}", path.string(), std::strerror(saved))));
  return {};
}

}  // namespace

GitChange run_git_change(const fs::path& folder, const std::vector<std::string>& args) {
  auto output = run_git(folder, args);
  if (!output) return std::unexpected(std::move(output.error()));
  return {};
}

GitChange git_add_paths(const fs::path& folder, const std::vector<std::string>& paths) {
  return run_git_change(folder, with_paths({"add"}, paths));
}

GitChange git_restore_staged(const fs::path& folder, const std::vector<std::string>& paths) {
  return run_git_change(folder, with_paths({"restore", "--staged"}, paths));
}

GitChange git_restore_worktree(const fs::path& folder, const std::vector<std::string>& paths) {
  if (paths.empty()) return {};
  return run_git_change(folder, with_paths({"restore", "--worktree"}, paths));
}

GitChange git_commit(const fs::path& folder, const std::string& message, bool stage_all) {
  if (stage_all) {
    if (auto added = run_git_change(folder, {"add", "--all"}); !added) return added;
  }
  return run_git_change(folder, {"commit", "--message", message});
}

GitChange git_push(const fs::path& folder, const GitStatus& status) {
  if (status.branch && !status.upstream)
    return run_git_change(folder, {"push", "--set-upstream", "origin", *status.branch});
  return run_git_change(folder, {"push"});
}

GitChange git_worktree_add(const fs::path& folder, const fs::path& path,
                           const std::string& branch) {
  return run_git_change(folder, {"worktree", "add", "-b", branch, path.string()});
}

GitChange git_apply_hunk(const fs::path& folder, const std::string& patch, bool cached,
                         bool reverse) {
  const fs::path file = hunk_patch_path();
  if (auto written = write_patch(file, patch); !written) return written;
  std::vector<std::string> args{"apply", "--whitespace=nowarn", "--unidiff-zero"};
  if (cached) args.emplace_back("--cached");
  if (reverse) args.emplace_back("--reverse");
  args.push_back(file.string());
  GitChange applied = run_git_change(folder, args);
  std::error_code ignored;  // a leftover file in the temporary folder harms nothing
  fs::remove(file, ignored);
  return applied;
}

}  // namespace kestrov_ide::workspace::git
