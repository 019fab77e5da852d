// What the frame benchmarks measure a frame with: the CPU time of this thread and of the
// whole process (the rasteriser's threads included), summed per frame by who spent it.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstddef>
#include <ctime>

namespace bench_frames {

inline double thread_ms() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

inline double process_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](timeval t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) * 1e-3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The CPU one frame took, by who spent it.
struct FrameCost {
  double toolkit = 0, renderer = 0, process = 0;
  FrameCost& operator+=(const FrameCost& o) {
    toolkit += o.toolkit;
    renderer += o.renderer;
    process += o.process;
    return *this;
  }
};

// The per-frame averages of `total` over `frames` as the benchmark's counters.
inline void report(benchmark::State& state, const FrameCost& total, std::size_t frames) {
  auto per_frame = [&](double ms) {
    return benchmark::Counter(ms / static_cast<double>(frames ? frames : 1));
  };
  state.counters["toolkit_ms"] = per_frame(total.toolkit);
  state.counters["renderer_ms"] = per_frame(total.renderer);
  state.counters["process_ms"] = per_frame(total.process);
}

}  // namespace bench_frames
