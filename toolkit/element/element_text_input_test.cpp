#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

// A one-line field as a text widget keeps it: its text, selection and composition, and
// where it was laid out. Each byte is drawn 8 px wide; the caret is 2 px wide.
struct Field {
  std::string text;
  TextRange selection;
  std::optional<TextRange> marked;
  Bounds bounds;
  int unmarked = 0;
};

class FieldInput : public TextInputHandler {
 public:
  explicit FieldInput(Field& field) : field_(field) {}

  std::optional<TextRange> selected_range(Window&, App&) override { return field_.selection; }
  std::optional<TextRange> marked_range(Window&, App&) override { return field_.marked; }
  void insert_text(std::string_view text, Window&, App&) override {
    TextRange at = replace(text);
    field_.selection = {at.end, at.end};
    field_.marked.reset();
  }
  void set_marked_text(std::string_view marked, std::size_t cursor, Window&, App&) override {
    TextRange at = replace(marked);
    field_.selection = {at.start + cursor, at.start + cursor};
    field_.marked = at;
    if (at.empty()) field_.marked.reset();
  }
  void unmark_text(Window&, App&) override {
    field_.marked.reset();
    ++field_.unmarked;
  }
  std::optional<Bounds> bounds_for_range(TextRange range, Window&, App&) override {
    float width = range.empty() ? 2.0f : 8.0f * static_cast<float>(range.end - range.start);
    return Bounds{
        {field_.bounds.origin.x + 8.0f * static_cast<float>(range.start), field_.bounds.origin.y},
        {width, field_.bounds.size.height}};
  }

 private:
  // Puts `text` in place of the composition, or else of the selection.
  TextRange replace(std::string_view text) {
    TextRange range = field_.marked.value_or(field_.selection);
    field_.text.replace(range.start, range.end - range.start, text);
    return {range.start, range.start + text.size()};
  }

  Field& field_;
};

// Two fields in a column: title (0, 0, 200 x 30), body (0, 30, 200 x 30).
class TextInputTest : public ElementTest {
 protected:
  void show_fields() {
    show([this](Window& window) -> AnyElement {
      Div& column = div().flex().flex_col();
      for (auto [field, handle, id] :
           {std::tuple{&title, title_focus, "title"}, std::tuple{&body, body_focus, "body"}}) {
        // Registered whether focused or not: the window takes the focused one's.
        window.handle_input(handle, std::make_shared<FieldInput>(*field));
        column.child(div().id(id).track_focus(handle).w(px(200)).h(px(30)).on_layout(
            [field](Bounds b, Window&, App&) { field->bounds = b; }));
      }
      return column;
    });
  }
  void type(std::string_view text) { app_.simulate_text_input(*page_, text); }
  void compose(std::string_view marked, std::size_t cursor) {
    app_.simulate_composition(*page_, marked, cursor);
  }
  std::optional<Bounds> candidate_area() { return app_.window(*page_).text_input_area(); }

  Field title;
  Field body;
  FocusHandle title_focus = app_->focus_handle();
  FocusHandle body_focus = app_->focus_handle();
};

TEST_F(TextInputTest, TypedTextAndCompositionsGoToTheFocusedFieldOnly) {
  show_fields();
  type("lost");
  EXPECT_EQ(title.text + body.text, "") << "nothing has the focus";
  EXPECT_EQ(candidate_area(), std::nullopt);

  app_.simulate_click(*page_, {10, 10});
  EXPECT_EQ(candidate_area(), (Bounds{{0, 0}, {2, 30}})) << "the caret of the empty title";
  type("ab");
  EXPECT_EQ(title.text, "ab");
  EXPECT_EQ(body.text, "");
  EXPECT_EQ(candidate_area(), (Bounds{{16, 0}, {2, 30}}));

  // "にほ" is 6 bytes; the input method's cursor sits after "に".
  compose("にほ", 3);
  EXPECT_EQ(title.text, "abにほ");
  EXPECT_EQ(title.marked, (TextRange{2, 8}));
  EXPECT_EQ(title.selection, (TextRange{5, 5}));
  EXPECT_EQ(candidate_area(), (Bounds{{16, 0}, {48, 30}})) << "under the whole composition";
  compose("にほん", 9);
  EXPECT_EQ(title.text, "abにほん") << "a composition replaces the one before";
  compose("", 0);
  EXPECT_EQ(title.text, "ab") << "an empty composition cancels it";
  EXPECT_EQ(title.marked, std::nullopt);

  // A commit: the composition ends and the chosen text comes as typed text.
  compose("にほん", 99);
  EXPECT_EQ(title.selection, (TextRange{11, 11})) << "a cursor past the end stays at the end";
  compose("", 0);
  type("日本");
  EXPECT_EQ(title.text, "ab日本");
  EXPECT_EQ(title.selection, (TextRange{8, 8}));
  EXPECT_EQ(candidate_area(), (Bounds{{64, 0}, {2, 30}}));
}

TEST_F(TextInputTest, MovingTheFocusKeepsAnUnfinishedCompositionAsTyped) {
  show_fields();
  title_focus.focus(window());
  compose("にほ", 6);
  app_.simulate_click(*page_, {10, 40});
  EXPECT_EQ(title.text, "にほ");
  EXPECT_EQ(title.marked, std::nullopt);
  EXPECT_EQ(title.unmarked, 1);
  EXPECT_EQ(candidate_area(), (Bounds{{0, 30}, {2, 30}})) << "the body's caret";

  type("x");
  EXPECT_EQ(body.text, "x");
  app_.simulate_click(*page_, {10, 10});
  EXPECT_EQ(title.unmarked, 1) << "nothing was composing in the body";

  window().blur();
  app_.draw_windows();
  EXPECT_EQ(candidate_area(), std::nullopt);
}

}  // namespace
}  // namespace toolkit
