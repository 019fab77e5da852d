#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a new session's worktree will be made of, shown under the composer before the
// first prompt is sent: its branch, the branch it starts from and what its preparation
// copies and runs.
namespace kestrov_ide::workspace::composer {

// A slug of the first line of `text` that holds more than white space: lower-case letters
// and digits (Vietnamese letters without their marks) joined by single hyphens, at most 48
// characters. None without such a line, and none for "plan".
std::optional<std::string> first_line_slug(std::string_view text);

// "kestrov/{slug}", or "named after the first message" without a slug.
std::string worktree_branch_preview(std::string_view composer_text);
// The picked start branch, else the current branch, else "HEAD".
std::string worktree_base_preview(const std::optional<std::string>& picked,
                                  const std::optional<std::string>& current_branch);

// What the preparation of a worktree of `root` will do.
struct WorktreeSetupPreview {
  std::filesystem::path root;
  std::vector<std::string> include_entries;  // the lines of ".worktreeinclude"
  bool has_setup_script = false;             // ".kestrov/worktree-setup.sh" is a file

  bool operator==(const WorktreeSetupPreview&) const = default;
};
// Reads the root's ".worktreeinclude" (none when unreadable: no entries) and looks for the
// set-up script. Touches the disk: call it only when the root changes.
WorktreeSetupPreview worktree_setup_preview(const std::filesystem::path& root);

// "copies {n} item(s) from" in the UI language.
std::string copied_entries_text(std::size_t count);

// At most this many branches are offered as a start point.
inline constexpr std::size_t BASE_BRANCH_MENU_LIMIT = 40;

}  // namespace kestrov_ide::workspace::composer
