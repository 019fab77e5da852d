// One frame of a page of about 200 elements: render the view, lay the elements out
// with real text measurement and paint them into the display list. The texts repeat
// from frame to frame, as they do on screen, so shaping comes from the cache.
#include <benchmark/benchmark.h>

#include <string>

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace {

using namespace toolkit;

struct Page {
  AnyElement render(Window&, Context<Page>&) {
    Div& column = div().flex().flex_col().gap(px(8)).padding(px(16)).flex_1().min_w(px(0));
    for (std::uint64_t card = 0; card < 24; ++card) {
      Div& body = div().flex().flex_col().gap(px(4)).min_w(px(0)).flex_1();
      body.child(
          div().font_weight(600).truncate().child("Card title number " + std::to_string(card)));
      body.child(
          div()
              .text_color(rgb(0x666666))
              .line_clamp(2)
              .child(
                  "A description long enough to wrap onto a second line in a card of this width, "
                  "and to be cut after it."));
      column.child(div()
                       .id({"card", card})
                       .flex()
                       .flex_row()
                       .gap(px(8))
                       .padding(px(12))
                       .rounded(px(12))
                       .bg(rgb(0xffffff))
                       .border(1)
                       .border_color(rgba(0x000000, 0.08f))
                       .shadow({rgba(0x000000, 0.06f), {0, 1}, 3, 0, false})
                       .child(svg("icons/file.svg").size(px(16)).flex_none())
                       .child(body)
                       .child(div().flex_none().text_size(px(11)).child("12:04")));
    }
    Div& sidebar = div().flex().flex_col().w(px(240)).flex_none().padding(px(8)).gap(px(2));
    for (std::uint64_t row = 0; row < 20; ++row) {
      sidebar.child(div()
                        .id({"session", row})
                        .h(px(28))
                        .flex()
                        .items_center()
                        .padding_x(px(8))
                        .truncate()
                        .child("Session " + std::to_string(row)));
    }
    return div().size_full().flex().flex_row().text_size(px(13)).child(sidebar).child(column);
  }
};

void BM_PageFrame(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<Page>([](Window&, App& cx) { return cx.new_entity(Page{}); },
                                      WindowOptions().bounds({{0, 0}, {1280, 800}}));
  std::size_t items = 0;
  for (auto _ : state) {
    (void)window.update(app, [&](Page&, Window& w, Context<Page>& cx) {
      cx.notify();
      items = w.display_list().size();
    });
    app.draw_windows();
  }
  state.counters["display_items"] = static_cast<double>(items);
}
BENCHMARK(BM_PageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
