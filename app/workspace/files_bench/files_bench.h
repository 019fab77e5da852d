#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

// The workbench's files bench: the files opened as tabs of the workbench's files page,
// the one selected, the one shown beside it and whether the bench fills the window.
namespace kestrov_ide::workspace::files_bench {

struct FilesBench {
  std::vector<std::filesystem::path> tabs;
  std::optional<std::filesystem::path> selected;
  std::optional<std::filesystem::path> split;
  bool wide = false;
};

// The tabs, in tab order, that the bench can show (`shown` says which).
std::vector<std::filesystem::path> bench_files(
    const FilesBench& bench, const std::function<bool(const std::filesystem::path&)>& shown);

// The split button: the selected bench file (else the first) becomes the selected file;
// the split closes when it shows that file already, else it shows the first other bench
// file (none when there is no other). False without bench files.
bool toggle_bench_split(FilesBench& bench, const std::vector<std::filesystem::path>& files);

}  // namespace kestrov_ide::workspace::files_bench
