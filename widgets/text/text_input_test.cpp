#include "widgets/text/text_input.h"

#include <gtest/gtest.h>

#include <variant>

#include "kernel/overloaded.h"
#include "widgets/testing_typing.h"
#include "widgets/text/input_actions.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::div;
using toolkit::px;
using toolkit::TextRange;
using toolkit::Window;

// One input in a 300 px wide window, and what it told its subscribers.
class InputTest : public TypingTest {
 protected:
  void open(InputOptions options, std::string_view text = {}) {
    input_ = app_->new_entity(InputState(std::move(options), text));
    events_ = app_->subscribe(
        *input_, [this](toolkit::Entity<InputState>, const input::Event& event, toolkit::App&) {
          std::visit(kestrov_kernel::overloaded{
                         [&](const input::Changed& c) {
                           log_.push_back("changed " + std::to_string(c.version));
                           changes_.push_back(c);
                         },
                         [&](const input::Enter& e) {
                           log_.push_back(std::string("enter") + (e.secondary ? " secondary" : "") +
                                          (e.shift ? " shift" : ""));
                         },
                         [&](const input::Focus&) { log_.push_back("focus"); },
                         [&](const input::Blur&) { log_.push_back("blur"); },
                     },
                     event);
        });
    auto input = *input_;
    show([this, input](Window& window) -> AnyElement {
      return div().flex().flex_col().w(px(300)).child(
          div().id("box").child(text_input(input, window, app_)));
    });
    focus();
  }
  void focus() {
    (void)input_->update(app_, [&](InputState& s, InputState::Cx& cx) { s.focus(window(), cx); });
    settle();
  }
  const InputState& state() { return input_->read(app_); }
  template <class F>
  void update(F f) {
    (void)input_->update(app_, [&](InputState& s, InputState::Cx& cx) { f(s, cx); });
    settle();
  }

  std::optional<toolkit::Entity<InputState>> input_;
  toolkit::Subscription events_;
  std::vector<std::string> log_;
  std::vector<input::Changed> changes_;
};

TEST_F(InputTest, KeystrokesEditTheTextAndMoveTheSelection) {
  // Carets start at the end of the starting text.
  for (const KeyCase& c : {
           KeyCase{"", "'abc left left 'X", "aXbc", {2, 2}},
           KeyCase{"hello world", "ctrl-left ctrl-left ctrl-right", "hello world", {5, 5}},
           KeyCase{"hello world", "shift-home", "hello world", {0, 11}},
           KeyCase{"hello world", "ctrl-shift-left backspace", "hello ", {6, 6}},
           KeyCase{"hello world", "home shift-right shift-right 'J", "Jllo world", {1, 1}},
           KeyCase{"hello world", "shift-left shift-left left", "hello world", {9, 9}},
           KeyCase{"hello world", "ctrl-backspace ctrl-backspace", "", {0, 0}},
           KeyCase{"hello world", "home ctrl-delete", " world", {0, 0}},
           KeyCase{"ai\u0301", "backspace", "a", {1, 1}},  // the accent goes with its letter
           KeyCase{"x", "ctrl-a 'y", "y", {1, 1}},
           KeyCase{"abc", "up 'X down 'Y", "XabcY", {5, 5}},
       }) {
    open(InputOptions::single_line(), c.start);
    play(c.steps);
    EXPECT_EQ(state().text(), c.text) << c.start << " | " << c.steps;
    EXPECT_EQ(state().selection(), c.selection) << c.start << " | " << c.steps;
  }
}

TEST_F(InputTest, TextAreaCaretMovesBetweenLinesAndKeepsItsColumn) {
  for (const KeyCase& c : {
           KeyCase{"", "'ab enter 'cd", "ab\ncd", {5, 5}},
           // The column a run of moves began at comes back past a shorter line.
           KeyCase{"đường\nab\nxyz", "up up", "đường\nab\nxyz", {7, 7}},
           KeyCase{"đường\nab\nxyz", "up left up", "đường\nab\nxyz", {2, 2}},
           KeyCase{"đường\nab\nxyz", "up up up", "đường\nab\nxyz", {0, 0}},
           KeyCase{"ab\ncd", "home shift-up", "ab\ncd", {0, 3}},
           KeyCase{"ab\ncd", "ctrl-home 'X ctrl-end 'Y", "Xab\ncdY", {7, 7}},
       }) {
    open(InputOptions::text_area(2, 6), c.start);
    play(c.steps);
    EXPECT_EQ(state().text(), c.text) << c.start << " | " << c.steps;
    EXPECT_EQ(state().selection(), c.selection) << c.start << " | " << c.steps;
  }
}

TEST_F(InputTest, UpAndDownMoveByTheRowsALongLineWrapsInto) {
  const std::string paragraph =
      "A prompt long enough to wrap over several rows of a narrow text area, so that up "
      "and down must move between the rows it makes and not jump over the whole line.";
  open(InputOptions::text_area(2, 8), "first\n" + paragraph);
  const std::vector<toolkit::TextLine> rows = state().last_layout()->layout->lines;
  ASSERT_GE(rows.size(), 4u) << "the paragraph wraps";
  const std::size_t last = rows.size() - 1;
  play("up");
  EXPECT_GE(state().cursor(), rows[last - 1].start);
  EXPECT_LE(state().cursor(), rows[last - 1].end) << "one row up, still in the paragraph";
  play("down");
  EXPECT_EQ(state().cursor(), state().text().size()) << "and back to where it was";
  play("ctrl-home down");
  EXPECT_EQ(state().cursor(), 6u) << "from the first line into the paragraph's first row";
}

TEST_F(InputTest, EnterSubmitsOrBreaksTheLineByKind) {
  struct Case {
    InputOptions options;
    std::string_view steps;
    std::string_view text;
    std::vector<std::string> enters;
  };
  InputOptions composer = InputOptions::text_area(2, 12);
  composer.submit_on_enter = true;
  for (const Case& c : {
           Case{InputOptions::single_line(),
                "'a enter shift-enter ctrl-enter",
                "a",
                {"enter", "enter shift", "enter secondary"}},
           Case{InputOptions::text_area(3, 8),
                "'a enter shift-enter ctrl-enter",
                "a\n\n",
                {"enter secondary"}},
           Case{composer, "'a shift-enter 'b enter", "a\nb", {"enter"}},
       }) {
    open(c.options);
    log_.clear();
    play(c.steps);
    EXPECT_EQ(state().text(), c.text) << c.steps;
    std::vector<std::string> enters;
    for (auto& line : log_) {
      if (line.starts_with("enter")) enters.push_back(line);
    }
    EXPECT_EQ(enters, c.enters) << c.steps;
  }
}

TEST_F(InputTest, UndoTakesBackTypedRunsAndRestoresTheSelection) {
  open(InputOptions::single_line());
  play("'h 'e 'y '_ 'y 'o 'u");
  EXPECT_EQ(state().text(), "hey you");
  play("ctrl-z");
  EXPECT_EQ(state().text(), "hey ") << "the last word typed goes as one";
  play("ctrl-z");
  EXPECT_EQ(state().text(), "");
  play("ctrl-shift-z ctrl-y");
  EXPECT_EQ(state().text(), "hey you");

  // A caret move ends the run; undo gives the selection back as it was.
  play("ctrl-a 'Z");
  EXPECT_EQ(state().text(), "Z");
  play("left 'A");
  play("ctrl-z");
  EXPECT_EQ(state().text(), "Z");
  play("ctrl-z");
  EXPECT_EQ(state().text(), "hey you");
  EXPECT_EQ(state().selection(), (TextRange{0, 7}));

  // Backspaces in a row are one deletion.
  play("end backspace backspace backspace 'x ctrl-z");
  EXPECT_EQ(state().text(), "hey ");
  play("ctrl-z");
  EXPECT_EQ(state().text(), "hey you");
}

TEST_F(InputTest, ChangeEventsCarryTheVersionAndTheEditedRanges) {
  open(InputOptions::text_area(2, 8), "abc");
  play("left 'XY");
  play("ctrl-a backspace");
  ASSERT_EQ(changes_.size(), 2u);
  EXPECT_EQ(changes_[0].version, 1u);
  EXPECT_EQ(changes_[0].changes, (std::vector<input::TextChange>{{2, 2, 4}}));
  EXPECT_EQ(changes_[1].changes, (std::vector<input::TextChange>{{0, 5, 0}}));
  EXPECT_EQ(state().snapshot().version, 2u);
  play("ctrl-z");
  EXPECT_EQ(changes_.back().version, 3u);
  EXPECT_EQ(changes_.back().changes, (std::vector<input::TextChange>{{0, 0, 5}}));
}

TEST_F(InputTest, ProgramOperationsKeepTheirPromises) {
  open(InputOptions::text_area(2, 6), "one\ntwo");
  update([](InputState& s, InputState::Cx& cx) { s.place_caret({1, 2}, cx); });
  EXPECT_EQ(state().cursor(), 6u);
  update([](InputState& s, InputState::Cx& cx) { s.place_caret({0, 99}, cx); });
  EXPECT_EQ(state().cursor(), 3u) << "clamped to the line";
  update([](InputState& s, InputState::Cx& cx) { s.place_caret({9, 0}, cx); });
  EXPECT_EQ(state().cursor(), 7u) << "clamped to the text";

  update([](InputState& s, InputState::Cx& cx) {
    s.place_caret({1, 1}, cx);
    s.replace_text_keep_cursor("ONE\nTWO\nTHREE", cx);
  });
  EXPECT_EQ(state().cursor_position(), (TextPosition{1, 1}));
  // An edit computed on an older text is refused, so it cannot land on the wrong places.
  std::uint64_t seen = state().snapshot().version;
  play("'!");
  update([&](InputState& s, InputState::Cx& cx) {
    auto stale = s.replace_text_keep_cursor("renamed", seen, cx);
    EXPECT_EQ(stale, std::unexpected(WidgetError::stale_edit()));
    EXPECT_TRUE(s.replace_text_keep_cursor("ONE\nTWO\nTHREE", s.version(), cx).has_value());
  });
  EXPECT_EQ(state().text(), "ONE\nTWO\nTHREE");
  update([](InputState& s, InputState::Cx& cx) {
    s.select({0, 3}, cx);
    s.insert_at_cursor("1", cx);
  });
  EXPECT_EQ(state().text(), "1\nTWO\nTHREE");
  update([](InputState& s, InputState::Cx& cx) { s.clear(cx); });
  EXPECT_EQ(state().text(), "");
}

TEST_F(InputTest, BadInputIsMadeValidAndOneLineStaysOneLine) {
  open(InputOptions::single_line());
  play("'ok");
  update([](InputState& s, InputState::Cx& cx) { s.paste(" a\r\nb\nc\xFF", cx); });
  EXPECT_EQ(state().text(), "ok a b c\uFFFD");
  open(InputOptions::text_area(2, 4));
  update([](InputState& s, InputState::Cx& cx) { s.paste("a\r\nb", cx); });
  EXPECT_EQ(state().text(), "a\r\nb");
}

TEST_F(InputTest, ClipboardActionsCopyCutAndPaste) {
  open(InputOptions::single_line(), "copy me");
  play("ctrl-shift-left ctrl-c");
  EXPECT_EQ(app_->platform().read_clipboard_text(), "me");
  play("ctrl-x");
  EXPECT_EQ(state().text(), "copy ");
  play("home ctrl-v");
  EXPECT_EQ(state().text(), "mecopy ");
  EXPECT_EQ(state().selection(), (TextRange{2, 2}));
}

TEST_F(InputTest, AMaskedInputShowsBulletsAndKeepsItsSecretOffTheClipboard) {
  InputOptions options = InputOptions::single_line("Token");
  options.masked = true;
  open(options);
  EXPECT_EQ(element("box").text, "Token") << "the placeholder while empty";
  app_->platform().write_clipboard_text("before");
  play("'s3 '_ 'cr\u1EBFt");
  EXPECT_EQ(state().text(), "s3 crết") << "reads give the typed text";
  EXPECT_EQ(element("box").text, "\u2022\u2022\u2022\u2022\u2022\u2022\u2022");
  play("ctrl-a ctrl-c ctrl-x");
  EXPECT_EQ(app_->platform().read_clipboard_text(), "before");
  EXPECT_EQ(state().text(), "s3 crết") << "nothing was cut";
  play("ctrl-left");
  EXPECT_EQ(state().cursor(), 0u) << "word moves do not tell where the spaces are";
}

TEST_F(InputTest, CompositionsAreMarkedCommittedAndUndoneAsOne) {
  open(InputOptions::single_line(), "ab");
  app_.simulate_composition(*page_, "にほ", 3);
  EXPECT_EQ(state().text(), "abにほ");
  EXPECT_EQ(state().marked_range(), (TextRange{2, 8}));
  EXPECT_EQ(state().selection(), (TextRange{5, 5}));
  auto area = app_.window(*page_).text_input_area();
  ASSERT_TRUE(area.has_value());
  auto box = bounds("box");
  EXPECT_GT(area->origin.x, box.origin.x) << "the candidate window sits under the composition";
  EXPECT_GT(area->size.width, 10.0f);

  app_.simulate_composition(*page_, "にほん", 9);
  app_.simulate_composition(*page_, "", 0);
  app_.simulate_text_input(*page_, "日本");
  EXPECT_EQ(state().text(), "ab日本");
  EXPECT_EQ(state().marked_range(), std::nullopt);
  play("ctrl-z");
  EXPECT_EQ(state().text(), "ab") << "the whole composition undoes at once";

  // Losing the focus keeps an unfinished composition as typed.
  app_.simulate_composition(*page_, "か", 3);
  log_.clear();
  window().blur();
  app_.run_until_parked();
  app_.draw_windows();
  EXPECT_EQ(state().text(), "abか");
  EXPECT_EQ(state().marked_range(), std::nullopt);
  EXPECT_EQ(log_.back(), "blur");
  focus();
  EXPECT_EQ(log_.back(), "focus");
}

TEST_F(InputTest, AncestorsCaptureListenersSeeKeysFirst) {
  input_ = app_->new_entity(InputState(InputOptions::single_line(), "abc"));
  auto input = *input_;
  std::vector<std::string> seen;
  show([&, input](Window& window) -> AnyElement {
    return div()
        .w(px(300))
        .on_key_down(
            [&](const toolkit::Keystroke& k, Window& w, toolkit::App&) {
              seen.push_back(k.key);
              if (k.key == "backspace" || k.key == "z") w.stop_propagation();
            },
            toolkit::DispatchPhase::Capture)
        .child(text_input(input, window, app_));
  });
  focus();
  play("backspace left 'x ctrl-z");
  EXPECT_EQ(seen, (std::vector<std::string>{"backspace", "left", "z"}));
  EXPECT_EQ(state().text(), "abxc") << "a handled key reaches neither the input nor its keys";
  EXPECT_EQ(state().cursor(), 3u);
}

TEST_F(InputTest, PointerSelectsByCharacterWordAndLine) {
  open(InputOptions::text_area(2, 6), "alpha beta\ngamma");
  auto box = bounds("box");
  float line = state().last_layout()->line_height;
  auto at = [&](float x, int row) {
    return toolkit::Point{box.origin.x + x, box.origin.y + line * (static_cast<float>(row) + 0.5f)};
  };
  app_.simulate_click(*page_, at(0, 1));
  EXPECT_EQ(state().selection(), (TextRange{11, 11}));
  app_.simulate_click(*page_, at(200, 0), toolkit::MouseButton::Left, 1);
  EXPECT_EQ(state().selection(), (TextRange{10, 10})) << "past the end of a line";
  // Shift-click extends from the caret.
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Down,
                      {at(0, 0), toolkit::MouseButton::Left, 1, {.shift = true}});
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Up,
                      {at(0, 0), toolkit::MouseButton::Left, 1, {.shift = true}});
  EXPECT_EQ(state().selection(), (TextRange{0, 10}));
  app_.simulate_click(*page_, at(60, 0), toolkit::MouseButton::Left, 2);
  EXPECT_EQ(state().selection(), (TextRange{6, 10})) << "a double click takes the word";
  app_.simulate_click(*page_, at(5, 1), toolkit::MouseButton::Left, 3);
  EXPECT_EQ(state().selection(), (TextRange{11, 16})) << "a triple click takes the line";

  // A drag from the first line into the second.
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Down,
                      {at(0, 0), toolkit::MouseButton::Left, 1, {}});
  app_.simulate_mouse_move(*page_, at(200, 1));
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Up,
                      {at(200, 1), toolkit::MouseButton::Left, 1, {}});
  EXPECT_EQ(state().selection(), (TextRange{0, 16}));

  // Outside the input the drag goes on: below it, then right of its first row.
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Down,
                      {at(30, 1), toolkit::MouseButton::Left, 1, {}});
  app_.simulate_mouse_move(*page_, {box.origin.x + 400, box.origin.y + 300});
  EXPECT_EQ(state().selection(), (TextRange{14, 16})) << "past the end of the last row";
  app_.simulate_mouse_move(*page_, at(400, 0));
  EXPECT_EQ(state().selection(), (TextRange{10, 14}));
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Up,
                      {at(400, 0), toolkit::MouseButton::Left, 1, {}});
  app_.simulate_mouse_move(*page_, at(200, 1));
  EXPECT_EQ(state().selection(), (TextRange{10, 14})) << "a move after the release selects nothing";
}

TEST_F(InputTest, ATextAreaGrowsBetweenItsRowsThenScrolls) {
  open(InputOptions::text_area(2, 4));
  float line = state().last_layout()->line_height;
  EXPECT_FLOAT_EQ(bounds("box").size.height, 2 * line);
  play("'a enter 'b enter 'c");
  EXPECT_FLOAT_EQ(bounds("box").size.height, 3 * line);
  play("enter 'd enter 'e enter 'f");
  EXPECT_FLOAT_EQ(bounds("box").size.height, 4 * line) << "at most four rows";
  EXPECT_EQ(state().top_line(), 2u) << "the caret's row stays in view";
  EXPECT_EQ(element("box").text, "cdef");
  play("ctrl-home");
  EXPECT_EQ(state().top_line(), 0u);
  EXPECT_EQ(element("box").text, "abcd");
}

TEST_F(InputTest, ALongLineScrollsToKeepTheCaretInView) {
  open(InputOptions::single_line());
  play("'" + std::string(100, 'w'));
  auto box = bounds("box");
  auto caret = state().bounds_of({state().cursor(), state().cursor()});
  ASSERT_TRUE(caret.has_value());
  EXPECT_GT(state().scroll(), 0.0f);
  EXPECT_LE(caret->origin.x + caret->size.width, box.origin.x + box.size.width + 0.5f);
  EXPECT_GE(caret->origin.x, box.origin.x);
  play("home");
  EXPECT_FLOAT_EQ(state().scroll(), 0);
}

TEST_F(InputTest, AKeystrokeAfterAHugePasteShapesOnlyTheShownLines) {
  open(InputOptions::text_area(2, 6));
  std::string big;
  for (int i = 0; i < 20'000; ++i) big += "line " + std::to_string(i) + " of a long paste\n";
  update([&](InputState& s, InputState::Cx& cx) { s.paste(big, cx); });
  EXPECT_EQ(state().text().size(), big.size());
  EXPECT_EQ(element("box").text.substr(0, 10), "line 19995")
      << "the last rows, with the caret's empty line";

  std::size_t before = app_->text_system().laid_out_paragraphs();
  play("'l up 'y");
  EXPECT_LE(app_->text_system().laid_out_paragraphs() - before, 30u);
  EXPECT_EQ(state().cursor_position(), (TextPosition{19'999, 2}));
  auto [start, end] = state().line_range(19'999);
  EXPECT_EQ(state().text().substr(start, end - start), "lyine 19999 of a long paste");
  EXPECT_TRUE(state().text().ends_with("paste\nl"));
}

TEST_F(InputTest, TheWheelScrollsATextAreaAwayFromTheCaretUntilItMoves) {
  open(InputOptions::text_area(2, 3), "1\n2\n3\n4\n5\n6");
  EXPECT_EQ(state().top_line(), 3u);
  auto box = bounds("box");
  app_.simulate_scroll(*page_, {box.origin.x + 5, box.origin.y + 5},
                       {{0, -2}, toolkit::ScrollDelta::Unit::Lines});
  app_.draw_windows();
  EXPECT_EQ(state().top_line(), 1u);
  EXPECT_EQ(element("box").text, "234");
  play("'7");
  EXPECT_EQ(state().top_line(), 3u) << "typing brings the caret back into view";
}

TEST_F(InputTest, TheCaretBlinksInTheThemesColourWhileFocused) {
  open(InputOptions::single_line(), "abc");
  toolkit::ElementId caret("text-input-caret", input_->id());
  ASSERT_NE(window().find_element(caret), nullptr);
  ASSERT_TRUE(element(caret).style.background.has_value());
  EXPECT_EQ(element(caret).style.background->color, theme(app_).colors.text_caret);
  app_.advance_clock(toolkit::CaretBlink::INTERVAL);
  app_.draw_windows();
  EXPECT_EQ(window().find_element(caret), nullptr) << "hidden for the second half";
  play("left");
  EXPECT_NE(window().find_element(caret), nullptr) << "a caret move shows it at once";
  play("shift-left");
  EXPECT_EQ(window().find_element(caret), nullptr) << "no caret over a selection";
  window().blur();
  app_.draw_windows();
  play("right");
  EXPECT_EQ(window().find_element(caret), nullptr);
}

TEST_F(InputTest, ACallerSizedInputCentresItsRowAndClicksLandOnTheirCharacter) {
  input_ = app_->new_entity(InputState(InputOptions::single_line(), "wide text"));
  auto input = *input_;
  show([this, input](Window& window) -> AnyElement {
    return div().w(px(300)).child(
        text_input(input, window, app_, {.text_size = 20}).id("field").h(px(60)));
  });
  auto field = bounds("field");
  const InputLayout& layout = *state().last_layout();
  EXPECT_GT(layout.line_height, 20.0f) << "the row is laid out in the input's own text size";
  EXPECT_NEAR(layout.origin.y - field.origin.y, (60 - layout.line_height) / 2, 0.5f);

  // A click just right of the middle of "t" in "text" puts the caret after it.
  auto t_end = state().bounds_of({6, 6});
  auto t_start = state().bounds_of({5, 5});
  ASSERT_TRUE(t_start && t_end);
  float x = (t_start->origin.x + t_end->origin.x) / 2 + 1;
  app_.simulate_click(*page_, {x, field.origin.y + 2});
  EXPECT_EQ(state().selection(), (TextRange{6, 6}));
}

TEST_F(InputTest, MaskingAndRowsCanChangeAfterCreation) {
  open(InputOptions::text_area(2, 2), "a\nb\nc");
  float line = state().last_layout()->line_height;
  EXPECT_FLOAT_EQ(bounds("box").size.height, 2 * line);
  update([](InputState& s, InputState::Cx& cx) { s.set_rows(3, 8, cx); });
  EXPECT_FLOAT_EQ(bounds("box").size.height, 3 * line);

  open(InputOptions::single_line(), "pin");
  update([](InputState& s, InputState::Cx& cx) {
    s.set_masked(true, cx);
    s.set_placeholder("PIN", cx);
  });
  EXPECT_EQ(element("box").text, "\u2022\u2022\u2022");
  update([](InputState& s, InputState::Cx& cx) { s.clear(cx); });
  EXPECT_EQ(element("box").text, "PIN");
}

}  // namespace
}  // namespace widgets
