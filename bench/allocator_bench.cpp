// The counting allocator under operator new: small blocks allocated and freed, as the UI
// thread's frames and the I/O threads' messages do, on one thread and on several at once.
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SmallBlocks(benchmark::State& state) {
  for (auto _ : state) {
    auto block = std::make_unique<char[]>(64);
    benchmark::DoNotOptimize(block.get());
  }
}
BENCHMARK(BM_SmallBlocks)->Threads(1)->Threads(4);

}  // namespace
