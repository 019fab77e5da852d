#include "app/workspace/git/git_status.h"

#include <array>
#include <charconv>

#include "app/workspace/git/run_git.h"

namespace kestrov_ide::workspace::git {
namespace {

// An unsigned count with an optional "+"; anything else, or a count past 32 bits, reads 0.
std::uint32_t read_count(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// "## main...origin/main [ahead 2, behind 1]" and its variants.
void read_branch_header(std::string_view rest, GitStatus& status) {
  if (rest.starts_with("HEAD (no branch)")) return;
  // A repository without commits still names its branch.
  for (std::string_view prefix : {"No commits yet on ", "Initial commit on "}) {
    if (rest.starts_with(prefix)) {
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  std::string_view head = rest;
  std::string_view tracking;
  if (auto open = rest.find(" ["); open != std::string_view::npos) {
    head = rest.substr(0, open);
    tracking = rest.substr(open + 2);
    while (tracking.ends_with(']')) tracking.remove_suffix(1);
  }
  if (auto dots = head.find("..."); dots != std::string_view::npos) {
    status.branch = std::string(head.substr(0, dots));
    status.upstream = std::string(head.substr(dots + 3));
  } else {
    status.branch = std::string(head);
  }
  while (!tracking.empty()) {
    auto comma = tracking.find(", ");
    std::string_view piece = tracking.substr(0, comma);
    if (piece.starts_with("ahead ")) status.ahead = read_count(piece.substr(6));
    if (piece.starts_with("behind ")) status.behind = read_count(piece.substr(7));
    if (comma == std::string_view::npos) break;
    tracking.remove_prefix(comma + 2);
  }
}

bool is_unmerged(char x, char y) {
  static constexpr std::array<std::string_view, 7> UNMERGED{"DD", "AU", "UD", "UA",
                                                            "DU", "AA", "UU"};
  const char pair[2] = {x, y};
  for (auto unmerged : UNMERGED) {
    if (std::string_view(pair, 2) == unmerged) return true;
  }
  return false;
}

std::optional<char> letter(char c) {
  if (c == ' ') return std::nullopt;
  return c;
}

}  // namespace

GitStatus parse_git_status(std::string_view output) {
  std::vector<std::string_view> records;
  while (!output.empty()) {
    auto nul = output.find('\0');
    records.push_back(output.substr(0, nul));
    if (nul == std::string_view::npos) break;
    output.remove_prefix(nul + 1);
  }

  GitStatus status;
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::string_view record = records[i];
    if (record.size() < 3) continue;
    if (record.starts_with("## ")) {
      read_branch_header(record.substr(3), status);
      continue;
    }
    if (record.size() == 3) continue;
    char x = record[0];
    char y = record[1];
    // Git's letters are ASCII; anything else is no status record.
    if (static_cast<unsigned char>(x) >= 0x80 || static_cast<unsigned char>(y) >= 0x80) continue;
    GitStatusEntry entry;
    entry.path = std::string(record.substr(3));
    if (x == '!' && y == '!') continue;
    if (x == '?' && y == '?') {
      entry.untracked = true;
    } else if (is_unmerged(x, y)) {
      entry.conflicted = true;
    } else {
      entry.index_status = letter(x);
      entry.worktree_status = letter(y);
      // A rename's or copy's source is the next record, not an entry of its own.
      bool moved = x == 'R' || x == 'C' || y == 'R' || y == 'C';
      if (moved && i + 1 < records.size()) entry.orig_path = std::string(records[++i]);
    }
    status.entries.push_back(std::move(entry));
  }
  return status;
}

kestrov_kernel::Result<GitStatus, GitError> git_status(const std::filesystem::path& folder) {
  auto output =
      run_git(folder, {"status", "--porcelain=v1", "-z", "--branch", "--untracked-files=all"}, {0});
  if (!output) return std::unexpected(std::move(output.error()));
  return parse_git_status(*output);
}

}  // namespace kestrov_ide::workspace::git
