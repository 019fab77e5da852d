#include <string>
#include <vector>

#include "testing/gallery/gallery_page.h"
#include "toolkit/app/app.h"
#include "toolkit/element/view_element.h"
#include "widgets/editor/editor_state.h"
#include "widgets/editor/editor_view.h"
#include "widgets/theme/theme.h"

namespace kestrov_gallery {

using namespace toolkit;
using widgets::DiagnosticSeverity;
using widgets::EditorState;
using widgets::EditorView;

namespace {

constexpr std::string_view MAIN_RS =
    "use std::collections::HashMap;\n"
    "\n"
    "/// Counts the words of a text, case-insensitively.\n"
    "pub fn word_counts(text: &str) -> HashMap<String, usize> {\n"
    "    let mut counts = HashMap::new();\n"
    "    for word in text.split_whitespace() {\n"
    "        let key = word.to_lowercase();\n"
    "        *counts.entry(key).or_insert(0) += 1;\n"
    "    }\n"
    "    counts\n"
    "}\n"
    "\n"
    "fn main() {\n"
    "    let text = std::fs::read_to_string(\"notes.txt\").unwrap();\n"
    "    let unused = 42;\n"
    "    for (word, n) in word_counts(&text) {\n"
    "        println!(\"{word}: {n}\");\n"
    "    }\n"
    "}\n";

constexpr std::string_view SESSION_RS =
    "impl Session {\n"
    "    pub fn resume(&mut self, id: &str) -> Result<(), Error> {\n"
    "        let record = self.store.load(id)?;\n"
    "        self.turns = record.turns;\n"
    "        self.title = \n"
    "        Ok(())\n"
    "    }\n"
    "}\n";

struct Pane {
  std::string title;
  Entity<EditorState> editor;
  Entity<EditorView> view;
};

// The page's editors, made once per app: their text, carets and marks are the same in
// every shot.
struct EditorPageState {
  std::vector<Pane> panes;
};

std::vector<Pane> make_panes(App& app) {
  std::vector<Pane> panes;
  auto add = [&](std::string title, std::string_view text, auto setup) {
    auto editor = EditorState::create(app, text, {.language = widgets::syntax::Language::Rust});
    editor.update(app, [&](EditorState& e, EditorState::Cx& cx) { setup(e, cx); });
    auto view = app.new_entity(EditorView(editor));
    panes.push_back({std::move(title), std::move(editor), std::move(view)});
  };
  // A selection, the current line and a warning.
  add("src/main.rs", MAIN_RS, [](EditorState& e, EditorState::Cx& cx) {
    e.input().update(cx, [](widgets::InputState& s, widgets::InputState::Cx& icx) {
      s.select({s.offset_of({6, 8}), s.offset_of({6, 38})}, icx);
    });
    (void)e.set_diagnostics(
        e.version(cx),
        {{{14, 8}, {14, 14}, DiagnosticSeverity::Warning, "unused variable: `unused`", {}},
         {{13, 52}, {13, 60}, DiagnosticSeverity::Error, "called `unwrap` on a file read", {}}},
        cx);
  });
  // Ghost text at the caret, and an error past the end of its line (drawn at the end).
  add("src/session.rs", SESSION_RS, [](EditorState& e, EditorState::Cx& cx) {
    e.place_caret({4, 21}, cx);
    e.show_ghost_text({e.input_state(cx).cursor(), "record.title.clone();"}, e.version(cx), cx);
    (void)e.set_diagnostics(
        e.version(cx), {{{4, 21}, {4, 80}, DiagnosticSeverity::Error, "expected expression", {}}},
        cx);
  });
  return panes;
}

AnyElement framed(const Pane& pane, App& app) {
  const widgets::Theme& theme = widgets::theme(app);
  return div()
      .flex()
      .flex_col()
      .w(px(560))
      .h(px(440))
      .border(1)
      .border_color(theme.colors.border)
      .rounded(px(theme.radius_large))
      .overflow_hidden()
      .child(div()
                 .flex_none()
                 .padding_x(px(12))
                 .padding_y(px(6))
                 .border_bottom(1)
                 .border_color(theme.colors.border)
                 .text_size(px(12))
                 .text_color(theme.colors.muted_text)
                 .child(pane.title))
      .child(div().flex_1().min_h(px(0)).child(view_element(pane.view)));
}

}  // namespace

AnyElement editor_page(Window&, App& app) {
  if (!app.has_global<EditorPageState>()) app.set_global(EditorPageState{make_panes(app)});
  const EditorPageState& state = app.global<EditorPageState>();
  const widgets::Theme& theme = widgets::theme(app);
  Div& row = div().flex().flex_row().gap(px(24));
  for (const Pane& pane : state.panes) row.child(framed(pane, app));
  return div()
      .size_full()
      .padding(px(24))
      .bg(theme.colors.window_background)
      .text_color(theme.colors.text)
      .child(row);
}

}  // namespace kestrov_gallery
