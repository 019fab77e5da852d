// Shaping and line layout: a cold cache shapes every text, a warm one (the next frame
// showing the same texts) only lays the lines out again.
#include <benchmark/benchmark.h>

#include <string>

#include "toolkit/text/text_system.h"

namespace {

toolkit::TextSystem& texts() {
  static toolkit::TextSystem system;
  return system;
}

const toolkit::TextStyle STYLE{toolkit::Font{"Inter", 400, false, {}}, 13, 20};
const std::string PARAGRAPH =
    "Chạy lại các bài kiểm tra sau khi sửa lỗi phân tích cú pháp; the parser now keeps "
    "the line numbers of every token, so the error messages point at the right place.";

void BM_LayoutColdCache(benchmark::State& state) {
  std::size_t n = 0;
  for (auto _ : state) {
    std::string text = PARAGRAPH + std::to_string(n++);
    benchmark::DoNotOptimize(texts().layout(text, STYLE, {320.0f, 0, false}));
    texts().finish_frame();
  }
}
BENCHMARK(BM_LayoutColdCache);

void BM_LayoutWarmCache(benchmark::State& state) {
  texts().layout(PARAGRAPH, STYLE, {320.0f, 0, false});
  for (auto _ : state) {
    benchmark::DoNotOptimize(texts().layout(PARAGRAPH, STYLE, {320.0f, 0, false}));
    texts().finish_frame();
  }
}
BENCHMARK(BM_LayoutWarmCache);

}  // namespace
