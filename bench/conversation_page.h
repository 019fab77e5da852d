// A 1920×1080 page of a long conversation, shared by the benchmarks: a session sidebar,
// a header, the conversation in a list that follows its end (user messages, answers of
// several paragraphs, tool cards; only the rows in view are laid out) and a composer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/elements.h"

namespace bench_pages {

using namespace toolkit;

inline const char* const WORDS[] = {"the",    "window", "renders", "rows",   "layout", "measure",
                                    "kept",   "scroll", "offset",  "answer", "agent",  "message",
                                    "buffer", "frames", "glyph",   "line",   "fits",   "column"};

// A sentence of `words` words that differs with `seed`, as conversation text does.
inline std::string sentence(std::size_t seed, std::size_t words) {
  std::string text;
  for (std::size_t i = 0; i < words; ++i) {
    if (i) text += ' ';
    text += WORDS[(seed * 7 + i * 13 + i * i) % std::size(WORDS)];
  }
  text += '.';
  return text;
}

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
    auto& session_rows =
        uniform_list(sessions.size(), [this](std::size_t start, std::size_t end, Window&, App&) {
          std::vector<AnyElement> rows;
          for (std::size_t i = start; i < end; ++i) {
            rows.push_back(div()
                               .id({"session", i})
                               .h(px(30))
                               .flex()
                               .items_center()
                               .padding_x(px(10))
                               .rounded(px(8))
                               .truncate()
                               .child(sessions[i]));
          }
          return rows;
        });
    session_rows.id("sessions").flex_1();
    Div& sidebar = div()
                       .flex()
                       .flex_col()
                       .w(px(280))
                       .flex_none()
                       .padding(px(8))
                       .bg(rgb(0xf7f7f8))
                       .border_right(1)
                       .border_color(rgba(0x000000, 0.08f))
                       .child(session_rows);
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

// A conversation of `entry_count` entries (user messages, answers of several paragraphs,
// tool cards, in turn) beside `session_count` sessions, following its end.
inline Conversation make_conversation(std::size_t entry_count, std::size_t session_count) {
  Conversation c;
  for (std::size_t i = 0; i < entry_count; ++i) {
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
          e.paragraphs.push_back("cargo test --package toolkit layout::" + sentence(i + p, 3));
        }
    }
    c.entries.push_back(std::move(e));
  }
  for (std::size_t i = 0; i < session_count; ++i) c.sessions.push_back(sentence(i, 4));
  c.timeline.reset(c.entries.size());
  c.timeline.set_follows_bottom(true);
  return c;
}

}  // namespace bench_pages
