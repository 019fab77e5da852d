// Filtering the command palette per keystroke: 10,000 entries (Vietnamese and English
// titles with search words, as files, sessions and commands give them), the query typed
// one character at a time, and the odd queries a user can paste.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "widgets/palette/palette_state.h"

namespace {

std::vector<widgets::PaletteEntry> entries() {
  const char* words[] = {"Mở",      "thư mục", "Đổi",    "mô hình",  "phiên",    "Cài đặt",
                         "Session", "Open",    "folder", "branch",   "Tìm",      "kiếm",
                         "src",     "main.rs", "Gửi",    "cập nhật", "terminal", "Xem"};
  constexpr std::size_t WORDS = sizeof(words) / sizeof(words[0]);
  std::vector<widgets::PaletteEntry> out;
  out.reserve(10'000);
  for (std::size_t i = 0; i < 10'000; ++i) {
    widgets::PaletteEntry entry;
    entry.title = std::string(words[i % WORDS]) + " " + words[(i / WORDS) % WORDS] + " " +
                  words[(i * 7) % WORDS] + " " + std::to_string(i);
    entry.search_words = {"gpt-5", "openai", i % 3 == 0 ? "fast" : "slow"};
    entry.icon = "file";
    out.push_back(std::move(entry));
  }
  return out;
}

// One keystroke: the query grows by a character, the state filters and highlights.
void BM_PaletteFilterPerKeystroke(benchmark::State& state) {
  widgets::PaletteState palette(entries());
  const std::string typed = "mo thu muc 12";
  std::size_t length = 0;
  for (auto _ : state) {
    length = length % typed.size() + 1;
    palette.set_query(std::string_view(typed).substr(0, length));
    benchmark::DoNotOptimize(palette.rows().data());
  }
  state.counters["rows_left"] = static_cast<double>(palette.rows().size());
}

void filter_once(benchmark::State& state, const std::string& query) {
  widgets::PaletteState palette(entries());
  for (auto _ : state) {
    palette.set_query(query);
    benchmark::DoNotOptimize(palette.rows().data());
  }
}

void BM_PaletteFilterVietnameseWords(benchmark::State& state) {
  filter_once(state, "Đổi MÔ HÌNH");
}
void BM_PaletteFilterEmoji(benchmark::State& state) {
  filter_once(state, "🚀🔥 mở");
}
void BM_PaletteFilterCombiningMarks(benchmark::State& state) {
  filter_once(state, "mo\u031B\u0300 thu\u031B mu\u0323c");
}
void BM_PaletteFilterTenThousandCharacters(benchmark::State& state) {
  filter_once(state, std::string(10'000, 'm'));
}
void BM_PaletteFilterFiveThousandWords(benchmark::State& state) {
  std::string query;
  for (int i = 0; i < 5'000; ++i) query += std::to_string(i % 97) + " ";
  filter_once(state, query);
}

BENCHMARK(BM_PaletteFilterPerKeystroke);
BENCHMARK(BM_PaletteFilterVietnameseWords);
BENCHMARK(BM_PaletteFilterEmoji);
BENCHMARK(BM_PaletteFilterCombiningMarks);
BENCHMARK(BM_PaletteFilterTenThousandCharacters);
BENCHMARK(BM_PaletteFilterFiveThousandWords);

}  // namespace
