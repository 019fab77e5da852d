#include "app/workspace/git/git_diff.h"

#include "app/workspace/git/run_git.h"

namespace kestrov_ide::workspace::git {

kestrov_kernel::Result<std::string, GitError> git_diff_file(const std::filesystem::path& folder,
                                                            const GitStatusEntry& entry,
                                                            bool staged) {
  if (entry.untracked) {
    // Against the null device git exits with 1: the two sides differ.
    return run_git(
        folder,
        {"diff", "--no-color", "--no-ext-diff", "--no-index", "--", "/dev/null", entry.path},
        {0, 1});
  }
  std::vector<std::string> args{"diff", "--no-color", "--no-ext-diff"};
  if (staged) args.push_back("--cached");
  args.push_back("--");
  args.push_back(entry.path);
  return run_git(folder, args, {0});
}

}  // namespace kestrov_ide::workspace::git
