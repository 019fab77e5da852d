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

#include "toolkit/app/test_app.h"
#include "toolkit/elements.h"

namespace {

using namespace toolkit;

const char* const WORDS[] = {"the",    "window", "renders", "rows",   "layout", "measure",
                             "kept",   "scroll", "offset",  "answer", "agent",  "message",
                             "buffer", "frames", "glyph",   "line",   "fits",   "column"};

// A sentence of `words` words that differs with `seed`, as conversation text does.
std::string sentence(std::size_t seed, std::size_t words) {
  std::string text;
  for (std::size_t i = 0; i < words; ++i) {
    if (i) text += ' ';
    text += WORDS[(seed * 7 + i * 13 + i * i) % std::size(WORDS)];
  }
  text += '.';
  return text;
}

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

// ---- A 1920×1080 page of a long conversation ----

struct Entry {
  enum Kind { User, Answer, Tools } kind;
  std::vector<std::string> paragraphs;
};

struct Conversation {
  ListState timeline{0, ListOptions{.overdraw = 200}};
  std::vector<Entry> entries;
  std::vector<std::string> sessions;

  AnyElement entry(std::size_t i) {
    const Entry& e = entries[i];
    switch (e.kind) {
      case Entry::User:
        return div().flex().flex_row().justify_end().padding_y(px(8)).child(
            div()
                .max_w(px(560))
                .padding_x(px(14))
                .padding_y(px(10))
                .rounded(px(16))
                .bg(rgb(0xf1f1f4))
                .child(e.paragraphs[0]));
      case Entry::Answer: {
        Div& body = div().flex().flex_col().gap(px(10)).padding_y(px(8));
        for (const std::string& p : e.paragraphs) body.child(div().line_height(px(24)).child(p));
        return body;
      }
      case Entry::Tools: {
        Div& card =
            div().flex().flex_col().rounded(px(12)).border(1).border_color(rgba(0x000000, 0.08f));
        for (std::size_t k = 0; k < e.paragraphs.size(); ++k) {
          card.child(div()
                         .id({"step", k})
                         .flex()
                         .items_center()
                         .gap(px(8))
                         .h(px(32))
                         .padding_x(px(12))
                         .child(svg("icons/terminal.svg").size(px(14)).flex_none())
                         .child(div()
                                    .flex_1()
                                    .min_w(px(0))
                                    .truncate()
                                    .font_family("Geist Mono")
                                    .text_size(px(12))
                                    .child(e.paragraphs[k]))
                         .child(div().flex_none().text_size(px(11)).child("0.4 s")));
        }
        return card;
      }
    }
    return {};
  }

  AnyElement render(Window&, Context<Conversation>&) {
    Div& sidebar = div()
                       .flex()
                       .flex_col()
                       .w(px(280))
                       .flex_none()
                       .padding(px(8))
                       .gap(px(2))
                       .bg(rgb(0xf7f7f8))
                       .border_right(1)
                       .border_color(rgba(0x000000, 0.08f));
    for (std::uint64_t i = 0; i < sessions.size(); ++i) {
      sidebar.child(div()
                        .id({"session", i})
                        .h(px(30))
                        .flex()
                        .items_center()
                        .padding_x(px(10))
                        .rounded(px(8))
                        .truncate()
                        .child(sessions[i]));
    }
    Div& header = div()
                      .h(px(44))
                      .flex_none()
                      .flex()
                      .items_center()
                      .padding_x(px(16))
                      .gap(px(8))
                      .border_bottom(1)
                      .border_color(rgba(0x000000, 0.08f))
                      .child(div().font_weight(600).child("Refactor the layout engine"))
                      .child(div().flex_1())
                      .child(svg("icons/settings.svg").size(px(16)));
    auto& timeline_list =
        toolkit::list(timeline, [this](std::size_t row, Window&, App&) -> AnyElement {
          // A reading column 760 px wide, centred.
          return div()
              .id({"entry", row})
              .flex()
              .flex_row()
              .justify_center()
              .padding_x(px(24))
              .child(div().flex_1().max_w(px(760)).min_w(px(0)).child(entry(row)));
        });
    timeline_list.id("timeline").flex_1();
    Div& composer = div().flex_none().padding(px(16)).flex().justify_center().child(
        div()
            .flex_1()
            .max_w(px(760))
            .min_h(px(96))
            .rounded(px(16))
            .border(1)
            .border_color(rgba(0x000000, 0.12f))
            .padding(px(12))
            .child("Ask for follow-up changes"));
    return div().size_full().flex().flex_row().text_size(px(15)).child(sidebar).child(
        div()
            .flex_1()
            .min_w(px(0))
            .flex()
            .flex_col()
            .child(header)
            .child(timeline_list)
            .child(composer));
  }
};

void BM_ConversationPage1080p(benchmark::State& state) {
  TestApp app;
  auto window = app.open_window<Conversation>(
      [](Window&, App& cx) {
        Conversation c;
        for (std::size_t i = 0; i < 3000; ++i) {
          Entry e;
          switch (i % 3) {
            case 0:
              e = {Entry::User, {sentence(i, 12 + i % 30)}};
              break;
            case 1:
              e.kind = Entry::Answer;
              for (std::size_t p = 0; p < 2 + i % 4; ++p) {
                e.paragraphs.push_back(sentence(i * 5 + p, 30 + (i + p) % 50));
              }
              break;
            default:
              e.kind = Entry::Tools;
              for (std::size_t p = 0; p < 1 + i % 5; ++p) {
                e.paragraphs.push_back("cargo test --package toolkit layout::" +
                                       sentence(i + p, 3));
              }
          }
          c.entries.push_back(std::move(e));
        }
        for (std::size_t i = 0; i < 30; ++i) c.sessions.push_back(sentence(i, 4));
        c.timeline.reset(c.entries.size());
        c.timeline.set_follows_bottom(true);
        return cx.new_entity(std::move(c));
      },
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
