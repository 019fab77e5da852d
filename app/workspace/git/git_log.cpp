#include "app/workspace/git/git_log.h"

#include <array>

#include "app/workspace/git/run_git.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::git {

std::vector<GitCommit> parse_git_log(std::string_view output) {
  std::vector<GitCommit> commits;
  kestrov_kernel::for_each_line(output, [&](std::string_view line) {
    std::array<std::string_view, 5> fields;
    std::size_t count = 0;
    while (count < fields.size()) {
      auto separator = line.find('\x1f');
      fields[count++] = line.substr(0, separator);
      if (separator == std::string_view::npos) break;
      line.remove_prefix(separator + 1);
    }
    if (count < fields.size()) return;
    commits.push_back(GitCommit{std::string(fields[0]), std::string(fields[1]),
                                std::string(fields[2]), std::string(fields[3]),
                                std::string(fields[4])});
  });
  return commits;
}

kestrov_kernel::Result<std::vector<GitCommit>, GitError> git_log(
    const std::filesystem::path& folder, const std::optional<std::string>& revision,
    std::uint32_t max_count) {
  std::vector<std::string> args{"log", "--no-color", "--format=%H%x1f%h%x1f%s%x1f%an%x1f%cr",
                                "--max-count=" + std::to_string(max_count)};
  if (revision) args.push_back(*revision);
  auto output = run_git(folder, args, {0});
  if (!output) {
    const GitError& error = output.error();
    if (error.kind == GitError::Kind::Failed &&
        error.message.find("does not have any commits") != std::string::npos) {
      return std::vector<GitCommit>{};
    }
    return std::unexpected(error);
  }
  return parse_git_log(*output);
}

}  // namespace kestrov_ide::workspace::git
