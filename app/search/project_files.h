#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The files of a project folder, for everything that needs the whole project at once (the
// project search, the file tree, the file finder).
namespace kestrov_ide::search {

struct FolderEntry {
  // The name as text (invalid UTF-8 replaced); `path` keeps its exact bytes.
  std::string name;
  std::filesystem::path path;
  // The entry's own type: a symbolic link to a folder is no folder.
  bool is_folder = false;

  bool operator==(const FolderEntry&) const = default;
};

// The most entries one folder gives.
inline constexpr std::size_t MAX_FOLDER_ENTRIES = 2000;

// One folder's entries without the version-control, build and tool folders (".git", "dist",
// ".next", "build", ".venv", "target", ".DS_Store", "__pycache__", "node_modules"): the first
// 2,000 the system lists, then folders first, each group by lower-cased name. A folder that
// cannot be read gives none.
std::vector<FolderEntry> list_folder_entries(const std::filesystem::path& folder);

// The files under `root`, breadth first (a folder's files before its subfolders' files), at
// most `max_files`. Symbolic links are listed, never followed, so the walk cannot loop.
std::vector<std::filesystem::path> collect_project_files(const std::filesystem::path& root,
                                                         std::size_t max_files);

}  // namespace kestrov_ide::search
