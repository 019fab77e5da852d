#include "app/workspace/git/git_worktrees.h"

#include "app/workspace/git/run_git.h"

namespace kestrov_ide::workspace::git {
namespace {

std::optional<WorktreeEntry> read_record(std::string_view record) {
  std::optional<std::string> path;
  std::optional<std::string> branch;
  while (!record.empty()) {
    auto end = record.find('\n');
    std::string_view line = record.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with("worktree ")) {
      path = std::string(line.substr(9));
    } else if (line.starts_with("branch ")) {
      std::string_view name = line.substr(7);
      while (name.starts_with("refs/heads/")) name.remove_prefix(11);
      branch = std::string(name);
    }
    if (end == std::string_view::npos) break;
    record.remove_prefix(end + 1);
  }
  if (!path) return std::nullopt;
  return WorktreeEntry{std::move(*path), std::move(branch)};
}

}  // namespace

std::vector<WorktreeEntry> parse_git_worktree_list(std::string_view output) {
  std::vector<WorktreeEntry> worktrees;
  for (;;) {
    auto blank = output.find("\n\n");
    if (auto entry = read_record(output.substr(0, blank))) worktrees.push_back(std::move(*entry));
    if (blank == std::string_view::npos) break;
    output.remove_prefix(blank + 2);
  }
  return worktrees;
}

kestrov_kernel::Result<std::vector<WorktreeEntry>, GitError> git_worktree_list(
    const std::filesystem::path& folder) {
  auto output = run_git(folder, {"worktree", "list", "--porcelain"}, {0});
  if (!output) return std::unexpected(std::move(output.error()));
  return parse_git_worktree_list(*output);
}

}  // namespace kestrov_ide::workspace::git
