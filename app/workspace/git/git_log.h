#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/git/git_error.h"
#include "kernel/result.h"

// Recent commits, read from git's log.
namespace kestrov_ide::workspace::git {

struct GitCommit {
  std::string hash;
  std::string short_hash;
  // The first line of the message.
  std::string subject;
  std::string author;
  // In git's words: "3 hours ago".
  std::string relative_date;

  bool operator==(const GitCommit&) const = default;
};

// Reads lines of five fields split by U+001F; a line with fewer is skipped.
std::vector<GitCommit> parse_git_log(std::string_view output);

// At most `max_count` commits of `revision` (any expression git takes, "base..HEAD"), or of
// HEAD; a branch without commits gives none.
kestrov_kernel::Result<std::vector<GitCommit>, GitError> git_log(
    const std::filesystem::path& folder, const std::optional<std::string>& revision,
    std::uint32_t max_count);

}  // namespace kestrov_ide::workspace::git
