// Cost of recording one changed draft: the JSON of every draft, its SHA-256 and the
// copy into the mapped journal.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include "kernel/testing_dir.h"
#include "storage/draft_store.h"

namespace {

void BM_SetChangedDraft(benchmark::State& state) {
  kestrov_kernel::TempDir dir;
  auto store = kestrov_storage::DraftStore::open(dir.path() / "drafts.journal").value();
  const auto drafts = static_cast<int>(state.range(0));
  const std::string text(static_cast<std::size_t>(state.range(1)), 'w');
  for (int i = 0; i < drafts; ++i) (void)store.set_draft(fmt::format("session-{}", i), text);

  std::string typing = text;
  std::size_t keystroke = 0;
  for (auto _ : state) {
    // A keystroke in one composer changes one draft.
    typing[keystroke++ % typing.size()] ^= 1;
    auto written = store.set_draft("session-7", typing);
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(state.iterations() * drafts * state.range(1));
}
BENCHMARK(BM_SetChangedDraft)->Args({50, 3000})->Args({50, 8000})->Unit(benchmark::kMicrosecond);

}  // namespace
