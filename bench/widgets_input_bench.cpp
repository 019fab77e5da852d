// A keystroke in a text area that holds a 10 MB paste, to its next frame: typing edits the
// piece table, moves the line starts after the caret and lays out only the shown lines.
// And a keystroke in a short composer, for comparison.

#include <benchmark/benchmark.h>

#include <string>

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"
#include "widgets/text/text_input.h"

namespace {

using namespace toolkit;

struct Page {
  std::function<AnyElement(Window&)> build;
  AnyElement render(Window& window, Context<Page>&) { return build(window); }
};

void type_into(benchmark::State& state, std::size_t bytes) {
  TestApp app;
  auto input = app->new_entity(widgets::InputState(widgets::InputOptions::text_area(2, 12)));
  auto page = app.open_window<Page>(
      [&](Window&, App& cx) {
        return cx.new_entity(Page{[&app, input](Window& window) -> AnyElement {
          return div().w(px(600)).child(widgets::text_input(input, window, app));
        }});
      },
      WindowOptions().bounds({{0, 0}, {800, 600}}));
  std::string text;
  while (text.size() < bytes) text += "let value = compute(first, second); // a line of code\n";
  (void)page.update(app, [&](Page&, Window& window, Context<Page>&) {
    input.update(app, [&](widgets::InputState& s, widgets::InputState::Cx& cx) {
      s.paste(text, cx);
      s.place_caret({static_cast<std::uint32_t>(s.line_count() / 2), 4}, cx);
      s.focus(window, cx);
    });
  });
  app.run_until_parked();
  app.draw_windows();
  for (auto _ : state) {
    app.simulate_text_input(page, "x");
    app.draw_windows();
  }
  state.counters["lines"] = static_cast<double>(input.read(app).line_count());
}

void BM_TextAreaKeystroke_10MB(benchmark::State& state) {
  type_into(state, 10'000'000);
}
void BM_TextAreaKeystroke_Short(benchmark::State& state) {
  type_into(state, 200);
}

BENCHMARK(BM_TextAreaKeystroke_10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextAreaKeystroke_Short)->Unit(benchmark::kMicrosecond);

}  // namespace
