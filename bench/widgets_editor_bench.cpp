// A keystroke in a 10,000-line file, to its next frame: the text engine's edit, the change
// event, the styler told of the edit, and a frame that colours, shapes and lays out only
// the lines in view. Rust and TypeScript, and a line of 1 MB for the columns in view.

#include <benchmark/benchmark.h>

#include <string>

#include "toolkit/app/test_app.h"
#include "toolkit/element/view_element.h"
#include "toolkit/elements.h"
#include "widgets/editor/editor_state.h"
#include "widgets/editor/editor_view.h"

namespace {

using namespace toolkit;
using widgets::syntax::Language;

struct Page {
  std::function<AnyElement(Window&)> build;
  AnyElement render(Window& window, Context<Page>&) { return build(window); }
};

constexpr std::string_view RUST_BLOCK =
    "/// Sums the lengths of the names that start with a prefix.\n"
    "pub fn total_length(names: &[String], prefix: &str) -> usize {\n"
    "    let mut total = 0;\n"
    "    for name in names.iter().filter(|n| n.starts_with(prefix)) {\n"
    "        total += name.len(); // counted in bytes\n"
    "    }\n"
    "    total\n"
    "}\n"
    "\n";

constexpr std::string_view TYPESCRIPT_BLOCK =
    "/** Sums the lengths of the names that start with a prefix. */\n"
    "export function totalLength(names: string[], prefix: string): number {\n"
    "  let total = 0;\n"
    "  for (const name of names.filter((n) => n.startsWith(prefix))) {\n"
    "    total += name.length; // counted in code units\n"
    "  }\n"
    "  return total;\n"
    "}\n"
    "\n";

std::string lines_of(std::string_view block, std::size_t lines) {
  std::string text;
  std::size_t count = 0;
  while (count < lines) {
    text += block;
    count += static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
  }
  return text;
}

// Types one character at a time in the middle of `text`, each followed by its frame.
void type_into(benchmark::State& state, const std::string& text, Language language,
               widgets::TextPosition at) {
  TestApp app;
  auto editor = widgets::EditorState::create(app, text, {.language = language});
  auto view = app->new_entity(widgets::EditorView(editor));
  auto page = app.open_window<Page>(
      [&](Window&, App& cx) {
        return cx.new_entity(Page{[view](Window&) -> AnyElement {
          return div().w(px(900)).h(px(700)).child(view_element(view));
        }});
      },
      WindowOptions().bounds({{0, 0}, {900, 700}}));
  (void)page.update(app, [&](Page&, Window& window, Context<Page>&) {
    editor.update(
        app, [&](widgets::EditorState& e, widgets::EditorState::Cx& cx) { e.place_caret(at, cx); });
    view.update(app, [&](widgets::EditorView& v, Context<widgets::EditorView>& cx) {
      v.focus(window, cx);
    });
  });
  app.run_until_parked();
  app.draw_windows();
  for (auto _ : state) {
    app.simulate_text_input(page, "x");
    app.draw_windows();
  }
  const widgets::InputState& input = editor.read(app).input_state(app);
  state.counters["lines"] = static_cast<double>(input.line_count());
  // Every keystroke reached the editor.
  state.counters["typed"] = static_cast<double>(input.text().size() - text.size());
  state.counters["frames"] = static_cast<double>(app.window(page).frames_presented());
}

void BM_EditorKeystroke_Rust10kLines(benchmark::State& state) {
  type_into(state, lines_of(RUST_BLOCK, 10'000), Language::Rust, {5'000, 8});
}
void BM_EditorKeystroke_TypeScript10kLines(benchmark::State& state) {
  type_into(state, lines_of(TYPESCRIPT_BLOCK, 10'000), Language::TypeScript, {5'000, 6});
}
void BM_EditorKeystroke_1MBLine(benchmark::State& state) {
  type_into(state, "fn main() {}\n" + std::string(1'000'000, 'x') + "\n", Language::Text,
            {1, 500'000});
}

BENCHMARK(BM_EditorKeystroke_Rust10kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorKeystroke_TypeScript10kLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorKeystroke_1MBLine)->Unit(benchmark::kMillisecond);

}  // namespace
