// A long Markdown answer in the widget library's Markdown view: the whole answer parsed,
// laid out and painted in one frame, and a streamed answer that grows by a few words
// per frame, where only its last block is parsed and laid out anew.
#include <benchmark/benchmark.h>

#include <string>

#include "toolkit/app/test_app.h"
#include "toolkit/element/scroll_handle.h"
#include "toolkit/elements.h"
#include "toolkit/text/text_system.h"
#include "toolkit/window/window.h"
#include "widgets/markdown/markdown_document.h"
#include "widgets/markdown/markdown_view.h"

namespace {

using namespace toolkit;

// About 2,000 lines: headings, prose with emphasis and links, lists with tasks, code
// blocks and tables, repeated in sections.
std::string long_answer() {
  std::string out;
  std::size_t lines = 0;
  for (int section = 0; lines < 2000; ++section) {
    std::string n = std::to_string(section);
    out += "## Section " + n + "\n\n";
    out += "The **parser** reads `tokens` from the *stream* and hands them to the [checker](docs/" +
           n + ".md); each pass keeps its state.\n\n";
    out += "- first point of section " + n +
           "\n- [x] a task done\n- [ ] a task open\n"
           "  1. nested step\n  2. another step\n\n";
    out +=
        "```rust\nfn handle(event: Event) -> Result<(), Error> {\n    let state = load()?;\n"
        "    state.apply(event)?;\n    Ok(())\n}\n```\n\n";
    out += "| Name | Kind | Size |\n|:--|:-:|--:|\n";
    for (int row = 0; row < 8; ++row)
      out += "| item " + std::to_string(row) + " | file | " + std::to_string(row * 128) + " |\n";
    out += "\n> A note on section " + n + ".\n\n";
    lines += 30;
  }
  return out;
}

struct AnswerPage {
  std::string text;
  AnyElement render(Window& window, Context<AnswerPage>& cx) {
    return div().w(px(900)).text_size(px(14)).child(
        widgets::markdown_view("answer", text).render(window, cx));
  }
};

void BM_MarkdownParse2000Lines(benchmark::State& state) {
  std::string text = long_answer();
  for (auto _ : state) {
    widgets::MarkdownDocument document;
    document.set_text(text);
    benchmark::DoNotOptimize(document.blocks().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MarkdownParse2000Lines)->Unit(benchmark::kMicrosecond);

// Every frame draws the whole answer again, its texts coming from the text cache.
void BM_MarkdownAnswerFrame(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<AnswerPage>(
      [](Window&, App& cx) { return cx.new_entity(AnswerPage{long_answer()}); },
      WindowOptions().bounds({{0, 0}, {960, 800}}));
  for (auto _ : state) {
    (void)window.update(app, [&](AnswerPage&, Window&, Context<AnswerPage>& cx) { cx.notify(); });
    app.draw_windows();
  }
}
BENCHMARK(BM_MarkdownAnswerFrame)->Unit(benchmark::kMicrosecond);

// The first frame of an answer never drawn before: parse, shape and lay out everything.
void BM_MarkdownAnswerFirstFrame(benchmark::State& state) {
  TestApp app;
  std::string text = long_answer();
  auto window =
      app.open_window<AnswerPage>([](Window&, App& cx) { return cx.new_entity(AnswerPage{""}); },
                                  WindowOptions().bounds({{0, 0}, {960, 800}}));
  int round = 0;
  for (auto _ : state) {
    // A different text each time, so neither parse nor shapes come from a cache.
    std::string fresh = text + "\n\nround " + std::to_string(round++);
    for (char& c : fresh)
      if (c == 'e') c = static_cast<char>('a' + round % 20);
    (void)window.update(app, [&](AnswerPage& page, Window&, Context<AnswerPage>& cx) {
      page.text = fresh;
      cx.notify();
    });
    app.draw_windows();
  }
}
BENCHMARK(BM_MarkdownAnswerFirstFrame)->Unit(benchmark::kMillisecond);

// A chat that follows a streamed answer: the view in a scrolled box kept at its end,
// a few words appended to the last paragraph, then the frame.
struct StreamPage {
  std::string text;
  ScrollHandle scroll;
  AnyElement render(Window& window, Context<StreamPage>& cx) {
    return div().size_full().flex().flex_col().overflow_scroll().track_scroll(scroll).child(
        div().w(px(900)).flex_none().text_size(px(14)).child(
            widgets::markdown_view("answer", text).render(window, cx)));
  }
};

void BM_MarkdownStreamedDeltaFrame(benchmark::State& state) {
  TestApp app;
  std::string base = long_answer() + "\n\nThe answer goes on";
  auto window = app.open_window<StreamPage>(
      [&](Window&, App& cx) {
        return cx.new_entity(StreamPage{base, {}});
      },
      WindowOptions().bounds({{0, 0}, {960, 800}}));
  auto frame = [&](bool grow) {
    (void)window.update(app, [&](StreamPage& page, Window&, Context<StreamPage>& cx) {
      if (grow) page.text += " and on";
      if (page.text.size() > base.size() + 400) page.text = base;
      page.scroll.scroll_to_bottom();
      cx.notify();
    });
    app.draw_windows();
  };
  for (int i = 0; i < 4; ++i) frame(false);  // scrolled to the end, estimates settled
  {
    Bounds b;
    (void)window.update(app, [&](StreamPage&, Window& w, Context<StreamPage>&) {
      b = w.find_element("answer")->bounds;
    });
    if (b.origin.y >= 0) {
      state.SkipWithError("the answer did not scroll to its end");
      return;
    }
  }
  std::size_t before = app->text_system().laid_out_paragraphs();
  for (auto _ : state) frame(true);
  // The growing paragraph is laid out anew in every frame, and little else.
  state.counters["paragraphs_per_frame"] =
      benchmark::Counter(static_cast<double>(app->text_system().laid_out_paragraphs() - before),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MarkdownStreamedDeltaFrame)->Unit(benchmark::kMicrosecond);

// The view's own part of a streamed delta: parsing the grown text from its last block.
void BM_MarkdownStreamedDeltaParse(benchmark::State& state) {
  std::string text = long_answer() + "\n\nThe answer goes on";
  std::size_t base = text.size();
  widgets::MarkdownDocument document;
  document.set_text(text);
  for (auto _ : state) {
    text += " and on";
    if (text.size() > base + 2000) {
      state.PauseTiming();
      text.resize(base);
      document.set_text(text);
      state.ResumeTiming();
    }
    document.set_text(text);
    benchmark::DoNotOptimize(document.blocks().data());
  }
}
BENCHMARK(BM_MarkdownStreamedDeltaParse)->Unit(benchmark::kMicrosecond);

}  // namespace
