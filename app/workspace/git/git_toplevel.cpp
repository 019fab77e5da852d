#include "app/workspace/git/git_toplevel.h"

#include <string>

#include "app/workspace/git/run_git.h"

namespace kestrov_ide::workspace::git {

kestrov_kernel::Result<std::filesystem::path, GitError> git_show_toplevel(
    const std::filesystem::path& folder) {
  auto output = run_git(folder, {"rev-parse", "--show-toplevel"});
  if (!output) return std::unexpected(std::move(output.error()));
  std::string root = std::move(*output);
  // Only the line end git adds: a root may end in spaces.
  if (root.ends_with('\n')) root.pop_back();
  if (root.empty()) return std::unexpected(GitError::failed("git named no working tree"));
  return std::filesystem::path(std::move(root));
}

}  // namespace kestrov_ide::workspace::git
