#include "app/workspace/files_bench/files_bench.h"

#include <algorithm>

namespace kestrov_ide::workspace::files_bench {

std::vector<std::filesystem::path> bench_files(
    const FilesBench& bench, const std::function<bool(const std::filesystem::path&)>& shown) {
  std::vector<std::filesystem::path> files;
  for (const std::filesystem::path& tab : bench.tabs)
    if (shown(tab)) files.push_back(tab);
  return files;
}

bool toggle_bench_split(FilesBench& bench, const std::vector<std::filesystem::path>& files) {
  if (files.empty()) return false;
  const bool selected_is_bench =
      bench.selected && std::ranges::find(files, *bench.selected) != files.end();
  const std::filesystem::path target = selected_is_bench ? *bench.selected : files.front();
  bench.selected = target;
  if (bench.split == target) {
    bench.split.reset();
    return true;
  }
  // The target is the selected file now, so the split shows the first other one.
  auto other = std::ranges::find_if(files, [&](const auto& file) { return file != target; });
  bench.split = other == files.end() ? std::nullopt : std::optional(*other);
  return true;
}

}  // namespace kestrov_ide::workspace::files_bench
