#include "app/workspace/git/git_refs.h"

#include <algorithm>
#include <string_view>

#include "app/workspace/git/run_git.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::git {
namespace {

kestrov_kernel::Result<std::vector<std::string>, GitError> output_lines(
    const std::filesystem::path& folder, const std::vector<std::string>& args) {
  auto output = run_git(folder, args, {0});
  if (!output) return std::unexpected(std::move(output.error()));
  std::vector<std::string> lines;
  kestrov_kernel::for_each_line(*output, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

}  // namespace

kestrov_kernel::Result<std::vector<std::string>, GitError> git_list_branches(
    const std::filesystem::path& folder) {
  return output_lines(folder, {"branch", "--format=%(refname:short)"});
}

kestrov_kernel::Result<std::vector<std::string>, GitError> git_stash_list(
    const std::filesystem::path& folder) {
  return output_lines(folder, {"stash", "list", "--format=%gs"});
}

std::optional<std::string> git_default_branch(const std::filesystem::path& folder) {
  auto remote_head = run_git(folder, {"symbolic-ref", "--short", "refs/remotes/origin/HEAD"}, {0});
  if (remote_head) {
    std::string_view name = kestrov_kernel::trim_unicode(*remote_head);
    if (name.starts_with("origin/")) name.remove_prefix(7);
    return std::string(name);
  }
  auto branches = git_list_branches(folder);
  if (!branches) return std::nullopt;
  for (const char* name : {"main", "master"}) {
    if (std::ranges::find(*branches, name) != branches->end()) return name;
  }
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::git
