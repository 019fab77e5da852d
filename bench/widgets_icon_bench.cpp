// Loading an asset through the app's source, as the renderer does the first time it meets
// an icon at a size: an own icon with its stroke rewritten, a widget-library icon reached
// through the fallback and rewritten, and a logo served as it is.

#include <benchmark/benchmark.h>

#include <string>

#include "app/kit/assets/embedded_assets.h"

namespace {

void load(benchmark::State& state, const std::string& path) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto loaded = kestrov_ide::kit::embedded_asset_load(path);
    if (!loaded || !*loaded) {
      state.SkipWithError(("no asset " + path).c_str());
      return;
    }
    bytes += (*loaded)->view().size();
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void BM_EmbeddedAssetLoad_OwnIconRewritten(benchmark::State& state) {
  load(state, "icons/sparkles.svg");
}
void BM_EmbeddedAssetLoad_LibraryIconRewritten(benchmark::State& state) {
  load(state, "icons/panel-right-close.svg");
}
void BM_EmbeddedAssetLoad_Logo(benchmark::State& state) {
  load(state, "providers/openai.png");
}

BENCHMARK(BM_EmbeddedAssetLoad_OwnIconRewritten);
BENCHMARK(BM_EmbeddedAssetLoad_LibraryIconRewritten);
BENCHMARK(BM_EmbeddedAssetLoad_Logo);

}  // namespace
