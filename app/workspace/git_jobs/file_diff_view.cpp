#include "app/workspace/git_jobs/file_diff_view.h"

#include <algorithm>
#include <string>
#include <utility>

#include "widgets/diff/patch.h"
#include "widgets/syntax/language.h"

namespace kestrov_ide::workspace::git_jobs {

kestrov_kernel::Result<std::vector<widgets::DiffFile>, widgets::WidgetError> file_diff_view_files(
    std::string_view diff_text) {
  // Git prints nothing for a side without changes; the parser would call that no diff.
  const bool blank = std::ranges::all_of(
      diff_text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
  if (blank) return std::vector<widgets::DiffFile>{};
  auto patch = widgets::parse_patch(diff_text);
  if (!patch) return std::unexpected(std::move(patch.error()));
  std::vector<widgets::DiffFile> files;
  files.reserve(patch->files.size());
  for (widgets::FilePatch& file : patch->files) {
    std::string name = file.name();
    const auto language = widgets::syntax::language_for_path(name);
    files.push_back(
        {std::move(name), std::move(file), std::string(widgets::syntax::language_name(language))});
  }
  return files;
}

}  // namespace kestrov_ide::workspace::git_jobs
