// Frames of virtual lists: render the view, lay out the rows in view with real text
// measurement and paint them into the display list.
//  - a file list of 5,000 rows of one height, still and scrolling;
//  - a list of 5,000 rows of different heights, still and scrolling;
//  - a 1920×1080 page of a long conversation: a session sidebar, a header, the
//    conversation (user messages, answers of several paragraphs, tool cards) in a list
//    that follows its end, and a composer. Only the rows in view are laid out.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/conversation_page.h"
#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace {

using namespace toolkit;
using namespace bench_pages;

// Draws a frame of `window` per iteration; `step(view)` moves the view first when the
// benchmark scrolls. Counts the display items of the last frame.
template <class View, class Step>
void run_frames(benchmark::State& state, TestApp& app, WindowHandle<View>& window, Step step) {
  const bool scrolling = state.range(0) != 0;
  std::size_t items = 0;
  for (auto _ : state) {
    (void)window.update(app, [&](View& view, Window& w, Context<View>& cx) {
      if (scrolling) step(view);
      cx.notify();
      items = w.display_list().size();
    });
    app.draw_windows();
  }
  state.counters["display_items"] = static_cast<double>(items);
}

// ---- 5,000 rows of one height ----

struct Files {
  ScrollHandle scroll;
  std::vector<std::string> names;
  AnyElement render(Window&, Context<Files>&) {
    return div().size_full().flex().flex_col().text_size(px(13)).child(
        uniform_list(names.size(),
                     [this](std::size_t start, std::size_t end, Window&, App&) {
                       std::vector<AnyElement> rows;
                       for (std::size_t i = start; i < end; ++i) {
                         rows.push_back(
                             div()
                                 .id({"file", i})
                                 .h(px(28))
                                 .flex()
                                 .items_center()
                                 .gap(px(6))
                                 .padding_x(px(8))
                                 .hover([](StyleRefinement& s) { s.bg(rgba(0x000000, 0.05f)); })
                                 .child(svg("icons/file.svg").size(px(16)).flex_none())
                                 .child(div().flex_1().min_w(px(0)).truncate().child(names[i]))
                                 .child(div().flex_none().text_size(px(11)).child(
                                     std::to_string(i * 37 % 1000) + " KB")));
                       }
                       return rows;
                     })
            .id("files")
            .flex_1()
            .track_scroll(scroll));
  }
};

void BM_UniformList5000(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<Files>(
      [](Window&, App& cx) {
        Files files;
        for (std::size_t i = 0; i < 5000; ++i) {
          files.names.push_back("src/module_" + std::to_string(i) + "/" +
                                WORDS[i % std::size(WORDS)] + ".cpp");
        }
        return cx.new_entity(std::move(files));
      },
      WindowOptions().bounds({{0, 0}, {1280, 800}}));
  float offset = 0;
  run_frames(state, app, window, [&](Files& files) {
    offset = offset > 5000 * 28 - 1000 ? 0 : offset + 93;
    files.scroll.set_offset({0, offset});
  });
}
BENCHMARK(BM_UniformList5000)->ArgName("scrolling")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- 5,000 rows of different heights ----

struct Notes {
  ListState list{5000};
  std::vector<std::string> texts;
  AnyElement render(Window&, Context<Notes>&) {
    return div().size_full().flex().flex_col().text_size(px(14)).child(
        toolkit::list(list,
                      [this](std::size_t row, Window&, App&) -> AnyElement {
                        return div()
                            .id({"note", row})
                            .flex()
                            .flex_col()
                            .gap(px(4))
                            .padding(px(10))
                            .border_bottom(1)
                            .border_color(rgba(0x000000, 0.08f))
                            .child(div().font_weight(600).child("Note " + std::to_string(row)))
                            .child(div().child(texts[row]));
                      })
            .id("notes")
            .flex_1());
  }
};

void BM_VariableList5000(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<Notes>(
      [](Window&, App& cx) {
        Notes notes;
        for (std::size_t i = 0; i < 5000; ++i) notes.texts.push_back(sentence(i, 8 + i % 60));
        return cx.new_entity(std::move(notes));
      },
      WindowOptions().bounds({{0, 0}, {1280, 800}}));
  run_frames(state, app, window, [](Notes& notes) {
    ScrollHandle handle = notes.list.scroll_handle();
    if (handle.offset().y >= handle.max_offset().height) {
      handle.scroll_to_item(0);
    } else {
      handle.set_offset({0, handle.offset().y + 93});
    }
  });
}
BENCHMARK(BM_VariableList5000)->ArgName("scrolling")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ConversationPage1080p(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<Conversation>(
      [](Window&, App& cx) { return cx.new_entity(make_conversation(3000, 30)); },
      WindowOptions().bounds({{0, 0}, {1920, 1080}}));
  run_frames(state, app, window, [](Conversation& c) {
    ScrollHandle handle = c.timeline.scroll_handle();
    if (handle.offset().y < 200) {
      c.timeline.set_follows_bottom(true);
    } else {
      handle.set_offset({0, handle.offset().y - 120});  // a wheel turn up
    }
  });
}
BENCHMARK(BM_ConversationPage1080p)
    ->ArgName("scrolling")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
