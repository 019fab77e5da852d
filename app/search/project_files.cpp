#include "app/search/project_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <deque>
#include <memory>
#include <string_view>

#include <utf8proc.h>

#include "engine/binary/utf8_lossy.h"
#include "kernel/text.h"

namespace kestrov_ide::search {
namespace {

constexpr std::array<std::string_view, 9> SKIPPED_NAMES{".git",      "dist",        ".next",
                                                        "build",     ".venv",       "target",
                                                        ".DS_Store", "__pycache__", "node_modules"};

bool skipped(std::string_view name) {
  return std::ranges::find(SKIPPED_NAMES, name) != SKIPPED_NAMES.end();
}

std::string lower_case(std::string_view text) {
  std::string lower;
  lower.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t c = kestrov_kernel::decode_utf8(text, pos);
    kestrov_kernel::append_utf8(
        lower, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))));
  }
  return lower;
}

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::vector<FolderEntry> list_folder_entries(const std::filesystem::path& folder) {
  std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) return {};
  struct Listed {
    FolderEntry entry;
    std::string key;
  };
  std::vector<Listed> listed;
  while (listed.size() < MAX_FOLDER_ENTRIES) {
    errno = 0;
    const dirent* item = ::readdir(dir.get());
    if (item == nullptr) break;  // the end, or a read error that ends the listing
    std::string_view raw(item->d_name);
    if (raw == "." || raw == ".." || skipped(raw)) continue;
    bool is_folder = item->d_type == DT_DIR;
    if (item->d_type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(::dirfd(dir.get()), item->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
      is_folder = S_ISDIR(st.st_mode);
    }
    std::string name = kestrov_ide_engine::binary::utf8_lossy(raw);
    std::string key = lower_case(name);
    listed.push_back(
        {FolderEntry{std::move(name), folder / std::string(raw), is_folder}, std::move(key)});
  }
  std::ranges::stable_sort(listed, [](const Listed& a, const Listed& b) {
    if (a.entry.is_folder != b.entry.is_folder) return a.entry.is_folder;
    return a.key < b.key;
  });
  std::vector<FolderEntry> entries;
  entries.reserve(listed.size());
  for (auto& item : listed) entries.push_back(std::move(item.entry));
  return entries;
}

std::vector<std::filesystem::path> collect_project_files(const std::filesystem::path& root,
                                                         std::size_t max_files) {
  std::vector<std::filesystem::path> files;
  if (max_files == 0) return files;
  std::deque<std::filesystem::path> folders{root};
  while (!folders.empty()) {
    std::filesystem::path folder = std::move(folders.front());
    folders.pop_front();
    for (auto& entry : list_folder_entries(folder)) {
      if (entry.is_folder) {
        folders.push_back(std::move(entry.path));
        continue;
      }
      files.push_back(std::move(entry.path));
      if (files.size() == max_files) return files;
    }
  }
  return files;
}

}  // namespace kestrov_ide::search
