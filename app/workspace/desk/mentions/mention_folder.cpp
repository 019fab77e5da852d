#include "app/workspace/desk/mentions/mention_folder.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "app/workspace/git/run_git.h"
#include "kernel/text.h"
#include "runtime/unicode_lower.h"

namespace kestrov_ide::workspace::desk {

namespace fs = std::filesystem;

namespace {

// Git writes such names C-quoted; they are not asked about and stay listed.
bool quoted_by_git(std::string_view name) {
  return std::ranges::any_of(
      name, [](unsigned char c) { return c < 0x20 || c == 0x7F || c == '"' || c == '\\'; });
}

}  // namespace

kestrov_kernel::Result<std::vector<std::string>, git::GitError> git_check_ignored(
    const fs::path& folder, const std::vector<std::string>& names) {
  // One name a line: git takes "-z" only together with "--stdin".
  std::vector<std::string> args = {"-c", "core.quotePath=false", "check-ignore", "--"};
  for (const std::string& name : names)
    if (!quoted_by_git(name)) args.push_back(name);
  if (args.size() == 4) return std::vector<std::string>{};
  auto output = git::run_git(folder, args, {0, 1});
  if (!output) return std::unexpected(std::move(output.error()));
  std::vector<std::string> ignored;
  kestrov_kernel::for_each_line(*output, [&](std::string_view line) {
    if (!line.empty()) ignored.emplace_back(line);
  });
  return ignored;
}

std::vector<FileCandidate> list_mention_folder(const fs::path& root) {
  std::vector<FileCandidate> entries;
  std::error_code error;
  fs::directory_iterator it(root, error);
  if (error) return entries;
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return {};
    std::string name = it->path().filename().string();
    if (kestrov_kernel::first_invalid_utf8(name) || name == ".git" || name == ".DS_Store") continue;
    std::error_code kind_error;
    const bool folder = fs::is_directory(it->path(), kind_error);
    entries.push_back(FileCandidate{name, name, (root / name).string(), folder});
  }

  std::vector<std::string> names;
  for (const FileCandidate& entry : entries) names.push_back(entry.display_name);
  // Outside a repository, or when git fails otherwise, nothing is left out.
  if (auto ignored = git_check_ignored(root, names)) {
    const std::set<std::string, std::less<>> dropped(ignored->begin(), ignored->end());
    std::erase_if(entries,
                  [&](const FileCandidate& entry) { return dropped.contains(entry.display_name); });
  }

  std::vector<std::pair<std::string, FileCandidate>> keyed;
  for (FileCandidate& entry : entries)
    keyed.emplace_back(kestrov_runtime::unicode_lower(entry.display_name), std::move(entry));
  std::ranges::sort(keyed, [](const auto& a, const auto& b) {
    if (a.second.folder != b.second.folder) return a.second.folder;
    return a.first < b.first;
  });
  entries.clear();
  for (auto& [key, entry] : keyed) entries.push_back(std::move(entry));
  return entries;
}

}  // namespace kestrov_ide::workspace::desk
