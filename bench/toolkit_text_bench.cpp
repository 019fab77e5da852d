// Shaping and line layout: a cold cache shapes every text, a warm one (the next frame
// showing the same texts) finds each paragraph's lines kept; a streamed answer that grew
// lays out its last paragraph only. Registering the built-in fonts is what a start pays.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolkit/text/embedded_fonts.h"
#include "toolkit/text/font_system.h"
#include "toolkit/text/text_system.h"

namespace {

toolkit::TextSystem& texts() {
  static toolkit::TextSystem system;
  return system;
}

const toolkit::TextStyle STYLE{toolkit::Font{"Inter", 400, false, {}}, 13, 20};
const toolkit::TextWrap WRAP{320.0f, 0, false};
const std::string PARAGRAPH =
    "Chạy lại các bài kiểm tra sau khi sửa lỗi phân tích cú pháp; the parser now keeps "
    "the line numbers of every token, so the error messages point at the right place.";

// A page of `count` different paragraphs, as a conversation shows them.
std::vector<std::string> page(std::size_t count) {
  std::vector<std::string> paragraphs;
  for (std::size_t i = 0; i < count; ++i) {
    paragraphs.push_back(std::to_string(i) + ". " + PARAGRAPH.substr(0, 60 + (i * 37) % 100));
  }
  return paragraphs;
}

void BM_LayoutColdCache(benchmark::State& state) {
  std::size_t n = 0;
  for (auto _ : state) {
    std::string text = PARAGRAPH + std::to_string(n++);
    benchmark::DoNotOptimize(texts().layout(text, STYLE, WRAP));
    texts().finish_frame();
  }
}
BENCHMARK(BM_LayoutColdCache);

void BM_LayoutWarmCache(benchmark::State& state) {
  texts().layout(PARAGRAPH, STYLE, WRAP);
  for (auto _ : state) {
    benchmark::DoNotOptimize(texts().layout(PARAGRAPH, STYLE, WRAP));
    texts().finish_frame();
  }
}
BENCHMARK(BM_LayoutWarmCache);

// A frame that shows the same page again: every text measured, then laid out.
void BM_RelayoutUnchangedPage(benchmark::State& state) {
  const std::vector<std::string> paragraphs = page(40);
  for (auto _ : state) {
    for (const std::string& paragraph : paragraphs) {
      benchmark::DoNotOptimize(texts().measure(paragraph, STYLE, WRAP));
      benchmark::DoNotOptimize(texts().layout(paragraph, STYLE, WRAP));
    }
    texts().finish_frame();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(paragraphs.size()));
}
BENCHMARK(BM_RelayoutUnchangedPage);

// A streamed answer of 40 paragraphs in one text, a word appended to its end each frame.
void BM_RelayoutAppendedDelta(benchmark::State& state) {
  std::string answer;
  for (const std::string& paragraph : page(40)) answer += paragraph + "\n";
  const std::size_t last_paragraph = answer.size();
  std::string text = answer;
  for (auto _ : state) {
    if (text.size() - last_paragraph > 400) text = answer;
    text += "word ";
    benchmark::DoNotOptimize(texts().measure(text, STYLE, WRAP));
    benchmark::DoNotOptimize(texts().layout(text, STYLE, WRAP));
    texts().finish_frame();
  }
}
BENCHMARK(BM_RelayoutAppendedDelta);

void BM_RegisterBuiltInFonts(benchmark::State& state) {
  for (auto _ : state) {
    toolkit::FontSystem fonts;
    for (const toolkit::EmbeddedFont& font : toolkit::embedded_fonts()) {
      benchmark::DoNotOptimize(fonts.add_font(font.data));
    }
  }
}
BENCHMARK(BM_RegisterBuiltInFonts)->Unit(benchmark::kMillisecond);

}  // namespace
