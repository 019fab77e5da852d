// Quick open's filtering per keystroke: 20,000 project paths (the most it lists), nested
// folders and mixed names as a real project gives them, the query typed one character at a
// time. Goal: under 2 ms a keystroke.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/workspace/palettes/palette_item.h"
#include "widgets/palette/palette_state.h"

namespace {

namespace palettes = kestrov_ide::workspace::palettes;

std::vector<std::filesystem::path> project_paths(const std::filesystem::path& root) {
  const char* folders[] = {
      "src",          "src/components",   "src/lib/utils", "tests/unit", "docs/hướng-dẫn",
      "assets/icons", "packages/core/src"};
  const char* names[] = {"main",  "Button",        "config_parser", "đường_dẫn",
                         "index", "timeline_view", "README",        "widget"};
  const char* extensions[] = {".cpp", ".tsx", ".md", ".json", ".rs", ".py"};
  std::vector<std::filesystem::path> paths;
  paths.reserve(palettes::QUICK_OPEN_FILES);
  for (std::size_t i = 0; i < palettes::QUICK_OPEN_FILES; ++i)
    paths.push_back(
        root / folders[i % 7] /
        (std::string(names[(i / 7) % 8]) + "_" + std::to_string(i) + extensions[i % 6]));
  return paths;
}

void BM_QuickOpenFilterPerKeystroke(benchmark::State& state) {
  const std::filesystem::path root = "/home/ana/project";
  widgets::PaletteState palette(
      palettes::palette_entries(palettes::file_palette_groups(root, project_paths(root))));
  const std::string typed = "src/comp button 12";
  std::size_t length = 0;
  for (auto _ : state) {
    length = length % typed.size() + 1;
    palette.set_query(std::string_view(typed).substr(0, length));
    benchmark::DoNotOptimize(palette.rows().data());
  }
  state.counters["rows_left"] = static_cast<double>(palette.rows().size());
}

BENCHMARK(BM_QuickOpenFilterPerKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
