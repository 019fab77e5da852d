// The diff view on a large review:
//  - parsing a git diff of 20,000 lines (40 files, hunks of changed and context lines);
//  - a frame of the view holding that diff in a 1280×800 window, still and scrolling:
//    render, lay out the rows in view with real text measurement, paint.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"
#include "widgets/diff/diff_state.h"
#include "widgets/diff/patch.h"

namespace {

using namespace toolkit;

// A git diff of `files` files with `hunks` hunks each; every hunk is 25 lines: context,
// removed and added lines, and a removed SQL comment that reads like a file header.
std::string large_diff(int files = 40, int hunks = 20) {
  std::string out;
  for (int f = 0; f < files; ++f) {
    std::string name = "src/module_" + std::to_string(f) + "/handler.rs";
    out += "diff --git a/" + name + " b/" + name + "\nindex 1a2b3c4..5d6e7f8 100644\n";
    out += "--- a/" + name + "\n+++ b/" + name + "\n";
    for (int h = 0; h < hunks; ++h) {
      int start = 1 + h * 40;
      out += "@@ -" + std::to_string(start) + ",20 +" + std::to_string(start) +
             ",20 @@ fn handler_" + std::to_string(h) + "() {\n";
      for (int i = 0; i < 5; ++i)
        out += "     let value_" + std::to_string(i) + " = compute(x, y);\n";
      out += "--- a comment that was removed\n";
      for (int i = 0; i < 4; ++i) out += "-    old_call(" + std::to_string(i) + ", &state);\n";
      for (int i = 0; i < 5; ++i) out += "+    new_call(" + std::to_string(i) + ", &state)?;\n";
      for (int i = 0; i < 10; ++i)
        out += "     if ready { return Ok(()); } // " + std::to_string(i) + "\n";
    }
  }
  return out;
}

std::size_t count_lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

void BM_ParseDiff20000Lines(benchmark::State& state) {
  std::string text = large_diff();
  std::size_t files = 0;
  for (auto _ : state) {
    auto patch = widgets::parse_patch(text);
    if (!patch) {
      state.SkipWithError(patch.error().text.c_str());
      return;
    }
    files = patch->files.size();
    benchmark::DoNotOptimize(patch);
  }
  state.counters["lines"] = static_cast<double>(count_lines(text));
  state.counters["files"] = static_cast<double>(files);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseDiff20000Lines)->Unit(benchmark::kMillisecond);

struct Page {
  Entity<widgets::DiffState> diff;
  AnyElement render(Window&, Context<Page>&) { return div().size_full().child(view_element(diff)); }
};

void BM_DiffFrame(benchmark::State& state) {
  const bool scrolling = state.range(0) != 0;
  TestApp app;
  auto patch = widgets::parse_patch(large_diff());
  if (!patch) {
    state.SkipWithError(patch.error().text.c_str());
    return;
  }
  auto diff = app->new_entity(widgets::DiffState("diff"));
  std::vector<widgets::DiffAnchor> anchors;
  (void)diff.update(app, [&](widgets::DiffState& d, Context<widgets::DiffState>&) {
    std::vector<widgets::DiffFile> files;
    for (auto& file : patch->files) files.push_back({file.name(), std::move(file), "rust"});
    for (std::size_t f = 0; f < files.size(); ++f) {
      anchors.push_back({{"note", f}, files[f].name, widgets::DiffSide::New, 8});
    }
    d.set_files(std::move(files));
    d.set_anchors(anchors);
    d.set_anchor_row([](const ElementId& id, Window&, App&) -> AnyElement {
      return div().padding(px(8)).child("A note on this line: " + id.name);
    });
    d.set_file_header([](const std::string&, Window&, App&) -> AnyElement {
      return div().flex().gap(px(4)).child("Keep").child("Undo");
    });
  });
  auto window = app.open_window<Page>([&](Window&, App&) { return app->new_entity(Page{diff}); },
                                      WindowOptions().bounds({{0, 0}, {1280, 800}}));
  app.draw_windows();
  std::size_t rows = diff.read(app).rows().size();
  std::size_t step = 0;
  for (auto _ : state) {
    (void)diff.update(app, [&](widgets::DiffState& d, Context<widgets::DiffState>& cx) {
      if (scrolling) {
        step = (step + 97) % rows;
        const auto& r = d.rows()[step];
        (void)d.scroll_to(d.files()[r.file].name, widgets::DiffSide::New, r.new_line);
      }
      cx.notify();
    });
    app.draw_windows();
  }
  state.counters["rows"] = static_cast<double>(rows);
  auto items =
      window.update(app, [](Page&, Window& w, Context<Page>&) { return w.display_list().size(); });
  state.counters["display_items"] = static_cast<double>(items ? *items : 0);
}
BENCHMARK(BM_DiffFrame)->Arg(0)->Arg(1)->ArgNames({"scrolling"})->Unit(benchmark::kMillisecond);

}  // namespace
