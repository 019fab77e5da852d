// The code editor's syntax highlighting on large files, and its keystrokes:
//  - highlighting a whole 10,000-line Rust file and a TypeScript one, parse included;
//  - a keystroke in the middle of the Rust file: the incremental re-parse and the
//    highlighting of the 60 lines in view;
//  - a keystroke typed into the editor of a 10,000-line Rust or TypeScript file, to its
//    next frame: the text engine's edit, the change event, the re-parse, and a frame that
//    colours, shapes and lays out only the lines in view. And a line of 1 MB, of which
//    only the columns in view are shaped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "toolkit/app/test_app.h"
#include "toolkit/element/view_element.h"
#include "toolkit/elements.h"
#include "widgets/editor/editor_state.h"
#include "widgets/editor/editor_view.h"
#include "widgets/syntax/syntax_document.h"

namespace {

using widgets::syntax::HighlightSpan;
using widgets::syntax::Language;
using widgets::syntax::SyntaxDocument;
using widgets::syntax::TextEdit;

constexpr int LINES = 10'000;

// Repeats a 20-line module of typical code until the file has `LINES` lines.
std::string repeat_to_lines(std::string_view block, int block_lines) {
  std::string out;
  for (int i = 0; i < LINES / block_lines; ++i) {
    std::string part(block);
    std::size_t at = 0;
    while ((at = part.find("_N", at)) != std::string::npos) part.replace(at, 2, std::to_string(i));
    out += part;
  }
  return out;
}

std::string rust_file() {
  return repeat_to_lines(
      "/// A request handler and what it keeps between calls.\n"
      "#[derive(Debug, Clone)]\n"
      "pub struct Handler_N {\n"
      "    name: String,\n"
      "    retries: u32, // at most MAX_RETRIES\n"
      "}\n"
      "\n"
      "impl Handler_N {\n"
      "    pub fn handle(&mut self, input: &str) -> Result<Vec<u8>, Error> {\n"
      "        let mut out = Vec::with_capacity(input.len() * 2);\n"
      "        for (i, c) in input.chars().enumerate() {\n"
      "            if c == '\\n' && i > 0x1f {\n"
      "                out.extend_from_slice(b\"\\r\\n\");\n"
      "            } else {\n"
      "                write!(out, \"{}-{}\", self.name, c)?;\n"
      "            }\n"
      "        }\n"
      "        Ok(out)\n"
      "    }\n"
      "}\n",
      20);
}

std::string typescript_file() {
  return repeat_to_lines(
      "/** A request handler and what it keeps between calls. */\n"
      "export interface Options_N {\n"
      "  name: string;\n"
      "  retries?: number; // at most MAX_RETRIES\n"
      "}\n"
      "\n"
      "export class Handler_N<T extends object> {\n"
      "  private readonly seen = new Map<string, T>();\n"
      "  constructor(private options: Options_N) {}\n"
      "\n"
      "  async handle(input: string): Promise<string[]> {\n"
      "    const out: string[] = [];\n"
      "    for (const [i, c] of [...input].entries()) {\n"
      "      if (c === '\\n' && i > 0x1f) {\n"
      "        out.push(`${this.options.name}-${c}`);\n"
      "      } else if (!this.seen.has(c)) { out.push(c); }\n"
      "    }\n"
      "    return await Promise.resolve(out);\n"
      "  }\n"
      "}\n",
      20);
}

void highlight_whole_file(benchmark::State& state, Language language, const std::string& text) {
  std::size_t spans = 0;
  for (auto _ : state) {
    std::vector<HighlightSpan> out = widgets::syntax::highlight_text(language, text);
    spans = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  if (spans == 0) state.SkipWithError("the file has no highlights: the grammar did not load");
  state.counters["lines"] = static_cast<double>(std::ranges::count(text, '\n'));
  state.counters["spans"] = static_cast<double>(spans);
}

void BM_HighlightRust10000Lines(benchmark::State& state) {
  highlight_whole_file(state, Language::Rust, rust_file());
}
BENCHMARK(BM_HighlightRust10000Lines)->Unit(benchmark::kMillisecond);

void BM_HighlightTypeScript10000Lines(benchmark::State& state) {
  highlight_whole_file(state, Language::TypeScript, typescript_file());
}
BENCHMARK(BM_HighlightTypeScript10000Lines)->Unit(benchmark::kMillisecond);

// The share of the parse alone: opening a file in the editor parses it whole, then
// highlights only the lines in view.
void BM_ParseRust10000Lines(benchmark::State& state) {
  std::string text = rust_file();
  for (auto _ : state) {
    SyntaxDocument doc(Language::Rust, text);
    benchmark::DoNotOptimize(&doc);
  }
}
BENCHMARK(BM_ParseRust10000Lines)->Unit(benchmark::kMillisecond);

void BM_ParseTypeScript10000Lines(benchmark::State& state) {
  std::string text = typescript_file();
  for (auto _ : state) {
    SyntaxDocument doc(Language::TypeScript, text);
    benchmark::DoNotOptimize(&doc);
  }
}
BENCHMARK(BM_ParseTypeScript10000Lines)->Unit(benchmark::kMillisecond);

// The byte where line `line` starts.
std::uint32_t line_start(const std::string& text, int line) {
  std::size_t at = 0;
  for (int i = 0; i < line && at != std::string::npos; ++i) at = text.find('\n', at) + 1;
  return static_cast<std::uint32_t>(at);
}

// Types a letter into a word in the middle of the file (the first `word` after its middle
// line), then deletes it, each followed by the re-parse and the highlighting of the 60
// lines in view.
void edit_and_highlight_view(benchmark::State& state, Language language, std::string text,
                             std::string_view word) {
  SyntaxDocument doc(language, text);
  int middle = LINES / 2;
  auto at = static_cast<std::uint32_t>(text.find(word, line_start(text, middle)) + 2);
  std::uint32_t view_start = line_start(text, middle - 30);
  std::uint32_t view_end = line_start(text, middle + 30);
  bool typed = false;
  std::size_t spans = 0;
  for (auto _ : state) {
    if (typed) {
      doc.edit(TextEdit{.start = at, .old_end = at + 1, .new_end = at}, "");
    } else {
      doc.edit(TextEdit{.start = at, .old_end = at, .new_end = at + 1}, "x");
    }
    typed = !typed;
    std::vector<HighlightSpan> out = doc.highlights(view_start, view_end + (typed ? 1 : 0));
    spans = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  if (spans == 0) state.SkipWithError("the view has no highlights: the grammar did not load");
  state.counters["spans"] = static_cast<double>(spans);
}

void BM_EditRustAndHighlight60Lines(benchmark::State& state) {
  edit_and_highlight_view(state, Language::Rust, rust_file(), "with_capacity");
}
BENCHMARK(BM_EditRustAndHighlight60Lines)->Unit(benchmark::kMicrosecond);

void BM_EditTypeScriptAndHighlight60Lines(benchmark::State& state) {
  edit_and_highlight_view(state, Language::TypeScript, typescript_file(), "entries");
}
BENCHMARK(BM_EditTypeScriptAndHighlight60Lines)->Unit(benchmark::kMicrosecond);

struct Page {
  std::function<toolkit::AnyElement(toolkit::Window&)> build;
  toolkit::AnyElement render(toolkit::Window& window, toolkit::Context<Page>&) {
    return build(window);
  }
};

// Types one character at a time at `at` in an editor of `text`, each followed by its frame.
void type_into_editor(benchmark::State& state, const std::string& text, Language language,
                      widgets::TextPosition at) {
  using namespace toolkit;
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
  // Every keystroke reached the editor, and each drew one frame.
  state.counters["typed"] = static_cast<double>(input.text().size() - text.size());
  state.counters["frames"] = static_cast<double>(app.window(page).frames_presented());
}

void BM_EditorKeystrokeToFrameRust10000Lines(benchmark::State& state) {
  type_into_editor(state, rust_file(), Language::Rust, {LINES / 2 + 9, 30});
}
BENCHMARK(BM_EditorKeystrokeToFrameRust10000Lines)->Unit(benchmark::kMillisecond);

void BM_EditorKeystrokeToFrameTypeScript10000Lines(benchmark::State& state) {
  type_into_editor(state, typescript_file(), Language::TypeScript, {LINES / 2 + 11, 20});
}
BENCHMARK(BM_EditorKeystrokeToFrameTypeScript10000Lines)->Unit(benchmark::kMillisecond);

void BM_EditorKeystrokeToFrame1MBLine(benchmark::State& state) {
  type_into_editor(state, "fn main() {}\n" + std::string(1'000'000, 'x') + "\n", Language::Rust,
                   {1, 500'000});
}
BENCHMARK(BM_EditorKeystrokeToFrame1MBLine)->Unit(benchmark::kMillisecond);

}  // namespace
