#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/element/view_element.h"
#include "widgets/editor/editor_state.h"
#include "widgets/editor/editor_view.h"
#include "widgets/testing_typing.h"

namespace widgets {
namespace {

using namespace std::chrono_literals;
using toolkit::AnyElement;
using toolkit::div;
using toolkit::px;
using toolkit::TextRange;
using toolkit::Window;

// A completion source of the test's own: fixed completions after '.', a fixed inline
// suggestion, and a record of what it was asked.
class ScriptedSource : public CompletionSource {
 public:
  boost::asio::awaitable<CompletionList> completions(std::string text, std::size_t offset,
                                                     CompletionContext context) override {
    asked_completions.push_back(text.substr(0, offset) + "|" + context.character);
    co_return CompletionList{{{"len", "", "fn len(&self) -> usize"}, {"push", "push()", ""}}};
  }
  boost::asio::awaitable<std::optional<InlineSuggestion>> inline_suggestion(
      std::string text, std::size_t cursor) override {
    asked_inline.push_back(text.substr(0, cursor));
    if (suggestion.empty()) co_return std::nullopt;
    co_return InlineSuggestion{cursor, suggestion};
  }
  boost::asio::awaitable<std::vector<CompletionItem>> resolve_completions(
      std::vector<CompletionItem> items) override {
    for (auto& item : items) {
      if (item.detail.empty()) item.detail = "resolved";
    }
    co_return items;
  }
  bool is_trigger(std::string_view, std::size_t, std::string_view inserted) const override {
    return inserted == ".";
  }

  std::string suggestion = "(1, 2);";
  std::vector<std::string> asked_completions;
  std::vector<std::string> asked_inline;
};

class ScriptedDefinitions : public DefinitionProvider {
 public:
  boost::asio::awaitable<std::vector<EditorLocation>> definition(std::string text,
                                                                 std::size_t offset) override {
    co_return std::vector<EditorLocation>{
        {"src/lib.rs", std::pair{text.size() > 0 ? 3u : 0u, static_cast<unsigned>(offset)}}};
  }
};

class ScriptedHover : public HoverProvider {
 public:
  boost::asio::awaitable<std::optional<HoverInfo>> hover(std::string text,
                                                         std::size_t offset) override {
    asked.push_back(offset);
    co_return HoverInfo{"fn " + text.substr(3, 1) + "()"};
  }
  std::vector<std::size_t> asked;
};

// One editor drawn by one or two views, and the change events it sent.
class EditorTest : public TypingTest {
 protected:
  void open(std::string_view text, EditorOptions options = {}, int views = 1) {
    editor_ = EditorState::create(app_, text, std::move(options));
    events_ = app_->subscribe(*editor_,
                              [this](toolkit::Entity<EditorState>, const input::Changed& changed,
                                     toolkit::App&) { changes_.push_back(changed); });
    views_.clear();
    for (int i = 0; i < views; ++i) views_.push_back(app_->new_entity(EditorView(*editor_)));
    auto shown = views_;
    show([shown](Window&) -> AnyElement {
      toolkit::Div& page = div().flex().flex_col().w(px(600));
      for (const auto& view : shown) {
        page.child(div().h(px(200)).w_full().child(toolkit::view_element(view)));
      }
      return page;
    });
    focus(0);
  }
  void focus(std::size_t view) {
    (void)views_[view].update(
        app_, [&](EditorView& v, toolkit::Context<EditorView>& cx) { v.focus(window(), cx); });
    settle();
  }
  template <class F>
  auto update(F f) {
    auto run = [&] {
      return editor_->update(app_, [&](EditorState& e, EditorState::Cx& cx) { return f(e, cx); });
    };
    if constexpr (std::is_void_v<decltype(run())>) {
      run();
      settle();
    } else {
      auto result = run();
      settle();
      return result;
    }
  }
  const EditorState& editor() { return editor_->read(app_); }
  const InputState& input() { return editor().input_state(app_); }
  const EditorView& view(std::size_t i = 0) { return views_[i].read(app_); }
  std::string row_text(std::size_t row, std::size_t i = 0) {
    return element(view(i).row_id(row)).text;
  }
  bool shows(const toolkit::ElementId& id) { return window().find_element(id) != nullptr; }

  std::optional<toolkit::Entity<EditorState>> editor_;
  std::vector<toolkit::Entity<EditorView>> views_;
  toolkit::Subscription events_;
  std::vector<input::Changed> changes_;
};

TEST_F(EditorTest, KeystrokesEditTheTextAndMoveTheSelection) {
  // The caret starts at the end of the text.
  for (const KeyCase& c : {
           KeyCase{"", "'fn '_ 'main() enter 'x", "fn main()\nx", {11, 11}},
           KeyCase{"let a;", "home tab", "    let a;", {4, 4}},
           // A new line keeps the indentation of the line it breaks.
           KeyCase{"fn f() {\n    a();", "enter 'b", "fn f() {\n    a();\n    b", {23, 23}},
           KeyCase{"1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16",
                   "ctrl-home pagedown shift-pagedown",
                   "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16",
                   {24, 36}},  // 12 rows fit the view: a page is 11 of them
           KeyCase{"a\nbc\nd", "up up shift-down shift-right", "a\nbc\nd", {1, 4}},
           KeyCase{"a\nbc\nd", "ctrl-home shift-down shift-down backspace", "d", {0, 0}},
           KeyCase{"one two", "ctrl-backspace 'three ctrl-z", "one ", {4, 4}},
           KeyCase{"x", "ctrl-a 'y enter 'z ctrl-z ctrl-z ctrl-z", "x", {0, 1}},
       }) {
    open(c.start, {.language = syntax::Language::Rust});
    play(c.steps);
    EXPECT_EQ(input().text(), c.text) << c.start << " | " << c.steps;
    EXPECT_EQ(input().selection(), c.selection) << c.start << " | " << c.steps;
  }
}

TEST_F(EditorTest, AnInputMethodComposesInTheEditorAndCommitsAsOneEdit) {
  open("let s = \"\";");
  play("left left");
  app_.simulate_composition(*page_, "vie", 3);
  app_.simulate_composition(*page_, "việt", 4);
  app_.run_until_parked();
  app_.draw_windows();
  EXPECT_EQ(input().text(), "let s = \"việt\";");
  EXPECT_EQ(input().marked_range(), (TextRange{9, 15}));
  EXPECT_EQ(row_text(0), "1let s = \"việt\";");
  play("'việt");
  EXPECT_FALSE(input().marked_range().has_value());
  EXPECT_EQ(input().text(), "let s = \"việt\";");
  play("ctrl-z");
  EXPECT_EQ(input().text(), "let s = \"\";") << "the composition undoes as one edit";
}

TEST_F(EditorTest, ThePointerPlacesTheCaretInTheLinesScrolledTo) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + " of text\n";
  open(text);
  play("ctrl-home");
  const toolkit::Bounds first = bounds(view().row_id(0));
  app_.simulate_scroll(*page_, {first.origin.x + 100, first.origin.y + 5},
                       toolkit::ScrollDelta::lines({0, 100}));
  app_.draw_windows();
  EXPECT_EQ(view().top_row(), 100u);
  EXPECT_EQ(input().cursor(), 0u) << "the wheel leaves the caret where it was";
  ASSERT_TRUE(shows(view().row_id(102)));

  // A click after the end of a line puts the caret at its end; a double click takes a word.
  const toolkit::Bounds row = bounds(view().row_id(102));
  app_.simulate_click(*page_, {row.origin.x + row.size.width - 40, row.origin.y + 5});
  EXPECT_EQ(input().cursor_position(), (TextPosition{102, 16}));
  EXPECT_EQ(view().top_row(), 100u) << "a caret in view does not scroll it";
  const float number_end =
      bounds(view().number_id(102)).origin.x + bounds(view().number_id(102)).size.width;
  app_.simulate_click(*page_, {number_end + 30, row.origin.y + 5}, toolkit::MouseButton::Left, 2);
  EXPECT_EQ(input().copy_text(), "line");

  // Typing brings a caret scrolled away back into view.
  app_.simulate_scroll(*page_, {row.origin.x + 100, row.origin.y + 5},
                       toolkit::ScrollDelta::lines({0, -90}));
  app_.draw_windows();
  EXPECT_EQ(view().top_row(), 10u);
  play("'X");
  EXPECT_LE(view().top_row(), 102u);
  EXPECT_GT(view().top_row() + view().drawn_rows(), 102u);
}

TEST_F(EditorTest, TheScrollbarPagesAndDragsThroughTheLines) {
  open("short\ntext");
  EXPECT_FALSE(shows(view().scrollbar_id())) << "all of it fits";

  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + "\n";
  open(text);
  play("ctrl-home");
  ASSERT_TRUE(shows(view().scrollbar_id()));
  const toolkit::Bounds track = bounds(view().scrollbar_id());
  const toolkit::Point middle{track.origin.x + track.size.width / 2, 0};
  app_.simulate_click(*page_, {middle.x, track.origin.y + track.size.height - 4});
  EXPECT_EQ(view().top_row(), 11u) << "a press below the thumb pages down";
  EXPECT_EQ(input().cursor(), 0u) << "and leaves the caret";

  // Dragging the thumb from its place to the track's end shows the last lines.
  const float thumb_y = track.origin.y + 14;
  app_.simulate_click(*page_, {middle.x, track.origin.y + 1});
  ASSERT_EQ(view().top_row(), 0u);
  toolkit::MouseEvent press;
  press.position = {middle.x, thumb_y};
  press.click_count = 1;
  press.button = toolkit::MouseButton::Left;
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Down, press);
  app_.simulate_mouse_move(*page_, {middle.x, track.origin.y + track.size.height + 50});
  EXPECT_EQ(view().top_row(), 1000u) << "the last line, at the top";
  toolkit::MouseEvent release = press;
  release.position = {middle.x, track.origin.y + track.size.height + 50};
  app_.simulate_mouse(*page_, toolkit::MouseEventKind::Up, release);
  app_.simulate_mouse_move(*page_, {middle.x, track.origin.y + 20});
  EXPECT_EQ(view().top_row(), 1000u) << "the drag ended with the release";
}

TEST_F(EditorTest, ChangeEventsCarryTheVersionAndTheEditedRanges) {
  open("fn x() {}\n");
  play("ctrl-home 'a 'b backspace");
  ASSERT_EQ(changes_.size(), 3u);
  EXPECT_EQ(changes_[0].version, 1u);
  EXPECT_EQ(changes_[0].changes, (std::vector<input::TextChange>{{0, 0, 1}}));
  EXPECT_EQ(changes_[1].changes, (std::vector<input::TextChange>{{1, 1, 2}}));
  EXPECT_EQ(changes_[2].version, 3u);
  EXPECT_EQ(changes_[2].changes, (std::vector<input::TextChange>{{1, 2, 1}}));
  EXPECT_EQ(changes_.back().version, input().version());
}

TEST_F(EditorTest, VersionedEditsApplyTogetherAndAreRefusedOnceTheTextChanged) {
  open("let foo = foo + 1;");
  const std::uint64_t v0 = input().version();
  // A rename computed on v0: both places, one step, the ranges back to front.
  auto applied = update([&](EditorState& e, EditorState::Cx& cx) {
    return e.apply_edits({{{4, 7}, "total"}, {{10, 13}, "total"}}, v0, cx);
  });
  ASSERT_TRUE(applied.has_value());
  EXPECT_EQ(input().text(), "let total = total + 1;");
  ASSERT_EQ(changes_.size(), 1u);
  EXPECT_EQ(changes_[0].version, v0 + 1);
  EXPECT_EQ(changes_[0].changes, (std::vector<input::TextChange>{{10, 13, 15}, {4, 7, 9}}));
  EXPECT_EQ(input().cursor(), input().text().size()) << "the caret stays after the text";

  // The same edit handed in again names a version that is gone.
  auto stale = update([&](EditorState& e, EditorState::Cx& cx) {
    return e.apply_edits({{{4, 7}, "x"}}, v0, cx);
  });
  ASSERT_FALSE(stale.has_value());
  EXPECT_EQ(stale.error(), WidgetError::stale_edit());
  auto overlapping = update([&](EditorState& e, EditorState::Cx& cx) {
    return e.apply_edits({{{0, 5}, "a"}, {{4, 6}, "b"}}, e.version(cx), cx);
  });
  EXPECT_EQ(overlapping.error(), WidgetError::overlapping_edits());
  auto past_end = update([&](EditorState& e, EditorState::Cx& cx) {
    return e.apply_edits({{{20, 99}, "a"}}, e.version(cx), cx);
  });
  EXPECT_EQ(past_end.error(), WidgetError::overlapping_edits());
  EXPECT_EQ(input().text(), "let total = total + 1;") << "refused edits change nothing";

  play("ctrl-z");
  EXPECT_EQ(input().text(), "let foo = foo + 1;") << "one undo takes back both places";
  play("ctrl-y");
  EXPECT_EQ(input().text(), "let total = total + 1;");
}

TEST_F(EditorTest, DiagnosticsBelongToATextVersionAndCanBeSwitchedOff) {
  open("fn main() {\n    let x = 1;\n}\n");
  auto mark = [](std::uint32_t row, std::uint32_t from, std::uint32_t to) {
    return EditorDiagnostic{{row, from}, {row, to}, DiagnosticSeverity::Warning, "unused", {}};
  };
  const std::uint64_t v = input().version();
  ASSERT_TRUE(update([&](EditorState& e, EditorState::Cx& cx) {
                return e.set_diagnostics(v, {mark(1, 8, 9)}, cx);
              }).has_value());
  EXPECT_EQ(editor().diagnostics(app_).size(), 1u);
  ASSERT_TRUE(shows(view().mark_id(1)));
  const toolkit::Bounds under_x = bounds(view().mark_id(1));
  const toolkit::Bounds row = bounds(view().row_id(1));
  EXPECT_NEAR(under_x.origin.y + under_x.size.height, row.origin.y + row.size.height, 0.5f)
      << "the mark lies along the bottom of its line";
  EXPECT_GT(under_x.size.width, 0);

  // The text moves on; the marks of the new version replace the old ones, and marks
  // computed on the old text are refused from then on.
  play("'y");
  const std::uint64_t v2 = input().version();
  update([&](EditorState& e, EditorState::Cx& cx) { e.reset_diagnostics(v2, cx); });
  EXPECT_TRUE(editor().diagnostics(app_).empty());
  auto late = update([&](EditorState& e, EditorState::Cx& cx) {
    return e.set_diagnostics(v, {mark(0, 0, 2)}, cx);
  });
  EXPECT_EQ(late.error(), WidgetError::stale_edit());
  EXPECT_TRUE(editor().diagnostics(app_).empty());

  // Switched off: marks handed in are dropped, and stay dropped when it is on again.
  update([&](EditorState& e, EditorState::Cx& cx) {
    (void)e.set_diagnostics(v2, {mark(0, 0, 2)}, cx);
    e.set_diagnostics_enabled(false, cx);
  });
  EXPECT_TRUE(editor().diagnostics(app_).empty());
  update([&](EditorState& e, EditorState::Cx& cx) {
    EXPECT_TRUE(e.set_diagnostics(v2, {mark(0, 0, 2)}, cx).has_value());
    e.set_diagnostics_enabled(true, cx);
  });
  EXPECT_TRUE(editor().diagnostics(app_).empty());
}

TEST_F(EditorTest, DiagnosticsPastTheTextClampToLineEnds) {
  // Rows: "ab", "đường", "" (after the last line break).
  open("ab\nđường\n");
  struct Case {
    TextPosition start, end;
    TextPosition want_start, want_end;
  };
  for (const Case& c : {
           Case{{0, 9}, {0, 12}, {0, 2}, {0, 2}},   // past the end of its line
           Case{{1, 2}, {1, 40}, {1, 2}, {1, 5}},   // columns count characters
           Case{{99, 0}, {99, 3}, {2, 0}, {2, 0}},  // past the last row
           Case{{1, 4}, {0, 1}, {1, 4}, {1, 4}},    // an end before its start
       }) {
    update([&](EditorState& e, EditorState::Cx& cx) {
      (void)e.set_diagnostics(e.version(cx), {{c.start, c.end, DiagnosticSeverity::Error, "e", {}}},
                              cx);
    });
    auto shown = editor().diagnostics(app_);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].start, c.want_start) << c.start.row << ":" << c.start.column;
    EXPECT_EQ(shown[0].end, c.want_end) << c.end.row << ":" << c.end.column;
  }
}

TEST_F(EditorTest, InlineSuggestionWaitsForTheQuietTimeAndTabAcceptsIt) {
  open("fn main() {\n    let v = vec!\n}", {.language = syntax::Language::Rust});
  auto source = std::make_shared<ScriptedSource>();
  update([&](EditorState& e, EditorState::Cx& cx) { e.set_completion_source(source, cx); });
  play("up end 'x");
  app_.advance_clock(200ms);
  play("backspace");
  app_.advance_clock(349ms);
  app_.run_until_parked();
  EXPECT_TRUE(source->asked_inline.empty()) << "every edit restarts the quiet time";
  app_.advance_clock(1ms);
  app_.run_until_parked();
  app_.draw_windows();
  ASSERT_EQ(source->asked_inline.size(), 1u);
  EXPECT_EQ(source->asked_inline[0], "fn main() {\n    let v = vec!");
  ASSERT_TRUE(shows(view().ghost_id()));
  EXPECT_EQ(element(view().ghost_id()).text, "(1, 2);");
  EXPECT_EQ(input().text(), "fn main() {\n    let v = vec!\n}") << "ghost text is not text";

  play("tab");
  EXPECT_EQ(input().text(), "fn main() {\n    let v = vec!(1, 2);\n}");
  EXPECT_FALSE(shows(view().ghost_id()));

  // A caret move drops the suggestion; Tab then indents.
  source->suggestion = " // more";
  app_.advance_clock(350ms);
  app_.run_until_parked();
  app_.draw_windows();
  EXPECT_TRUE(shows(view().ghost_id()));
  play("left tab");
  EXPECT_FALSE(shows(view().ghost_id()));
  EXPECT_EQ(input().text(), "fn main() {\n    let v = vec!(1, 2)    ;\n}");
}

TEST_F(EditorTest, ATriggerCharacterOpensCompletionsThatEnterInserts) {
  open("let n = items");
  auto source = std::make_shared<ScriptedSource>();
  source->suggestion.clear();
  update([&](EditorState& e, EditorState::Cx& cx) { e.set_completion_source(source, cx); });
  play("'.");
  ASSERT_EQ(source->asked_completions, (std::vector<std::string>{"let n = items.|."}));
  ASSERT_TRUE(editor().completion_menu().has_value());
  EXPECT_EQ(editor().completion_menu()->items[1].detail, "resolved");
  EXPECT_NE(element(view().menu_item_id(0)).text.find("len"), std::string::npos);

  play("'p down enter");
  EXPECT_EQ(input().text(), "let n = items.push()") << "the typed word is replaced";
  EXPECT_FALSE(editor().completion_menu().has_value());
  EXPECT_FALSE(shows(view().menu_id()));

  play("ctrl-space");
  EXPECT_TRUE(editor().completion_menu().has_value());
  play("escape");
  EXPECT_FALSE(editor().completion_menu().has_value());
  EXPECT_EQ(input().text(), "let n = items.push()");
}

TEST_F(EditorTest, GoToDefinitionCallsTheProgramUntilTheServerGoes) {
  open("fn a() {}\nfn b() { a(); }");
  std::vector<std::string> went;
  update([&](EditorState& e, EditorState::Cx&) {
    e.set_definition_provider(std::make_shared<ScriptedDefinitions>());
    e.set_go_to([&](const EditorLocation& place, toolkit::App&) {
      went.push_back(place.path + ":" + std::to_string(place.position->first));
    });
  });
  play("f12");
  EXPECT_EQ(went, (std::vector<std::string>{"src/lib.rs:3"}));
  update([&](EditorState& e, EditorState::Cx& cx) { e.clear_language_features(cx); });
  play("f12");
  EXPECT_EQ(went.size(), 1u);
  EXPECT_FALSE(editor().has_definition());
}

TEST_F(EditorTest, APointerRestingOnTheTextShowsTheHoverCard) {
  open("fn a() {}\nfn b() { a(); }");
  auto hover = std::make_shared<ScriptedHover>();
  update([&](EditorState& e, EditorState::Cx&) { e.set_hover_provider(hover); });
  const toolkit::Bounds row = bounds(view().row_id(1));
  app_.simulate_mouse_move(*page_, {row.origin.x + 100, row.origin.y + 4});
  app_.advance_clock(200ms);
  app_.simulate_mouse_move(*page_, {row.origin.x + 110, row.origin.y + 4});
  app_.run_until_parked();
  EXPECT_TRUE(hover->asked.empty()) << "the pointer has not rested yet";
  app_.advance_clock(1s);
  app_.run_until_parked();
  app_.draw_windows();
  ASSERT_EQ(hover->asked.size(), 1u);
  ASSERT_TRUE(shows(view().hover_id()));
  EXPECT_EQ(element(view().hover_id()).text, "fn a()");
  EXPECT_GT(bounds(view().hover_id()).origin.y, row.origin.y) << "below the line it tells of";
  play("escape");
  EXPECT_FALSE(shows(view().hover_id()));
}

TEST_F(EditorTest, ReadOnlyTextTakesNoEditsButMovesAndCopies) {
  // Over 2 MiB opens read-only.
  std::string big(EDITABLE_BYTES + 1, 'a');
  big[100] = '\n';
  open(big);
  EXPECT_TRUE(editor().read_only());
  const std::uint64_t v = input().version();
  play("ctrl-home 'x enter backspace tab delete ctrl-z");
  EXPECT_EQ(input().version(), v);
  EXPECT_EQ(input().text().size(), big.size());
  EXPECT_EQ(input().cursor(), 0u) << "the caret still moves";
  play("shift-right ctrl-c ctrl-x ctrl-v");
  EXPECT_EQ(input().version(), v);
  EXPECT_EQ(app_.platform().read_clipboard_text(), "a") << "copying still works";
  auto edit = update([&](EditorState& e, EditorState::Cx& cx) {
    return e.apply_edits({{{0, 1}, "b"}}, v, cx);
  });
  EXPECT_EQ(edit.error(), WidgetError::read_only());

  open(std::string(EDITABLE_BYTES, 'a'));
  EXPECT_FALSE(editor().read_only()) << "exactly 2 MiB is still editable";
  open("small", {.read_only = true});
  play("'x");
  EXPECT_EQ(input().text(), "small");
}

TEST_F(EditorTest, TwoViewsShowOneTextEachWithItsOwnCaret) {
  open("first\nsecond", {}, 2);
  play("'!");
  EXPECT_EQ(row_text(1, 0), "2second!");
  EXPECT_EQ(row_text(1, 1), "2second!") << "the other view shows the edit";
  EXPECT_TRUE(shows(view(0).caret_id()));
  EXPECT_FALSE(shows(view(1).caret_id()));

  focus(1);
  play("ctrl-home '>");
  EXPECT_EQ(row_text(0, 0), "1>first");
  EXPECT_TRUE(shows(view(1).caret_id()));
  EXPECT_FALSE(shows(view(0).caret_id()));
}

TEST_F(EditorTest, OnlyTheLinesAndColumnsInViewAreDrawn) {
  std::string many;
  for (int i = 0; i < 10'000; ++i)
    many += "let value_" + std::to_string(i) + " = " + std::to_string(i) + ";\n";
  open(many);
  EXPECT_LE(view().drawn_rows(), 12u) << "a 200 px view draws what fits";
  EXPECT_TRUE(shows(view().row_id(10'000)));
  EXPECT_FALSE(shows(view().row_id(9'000)));
  play("ctrl-home");
  EXPECT_EQ(view().top_row(), 0u);
  EXPECT_TRUE(shows(view().row_id(0)));

  // A 1 MB line: only its columns in view are shaped, and the view follows the caret.
  std::string line(1'000'000, 'x');
  open("fn a() {}\n" + line + "\n");
  play("up end 'Z");
  const std::string shown = row_text(1);
  EXPECT_LT(shown.size(), 400u);
  EXPECT_TRUE(shown.ends_with("xZ")) << "the caret's end of the line is in view";
  EXPECT_GT(view().left_column(), 999'000u);
  play("home");
  EXPECT_EQ(view().left_column(), 0u);
}

}  // namespace
}  // namespace widgets

namespace widgets {
namespace {

// Remembers the byte ranges it was asked to colour and the edits it was told of.
class RecordingStyler : public EditorStyler {
 public:
  explicit RecordingStyler(std::vector<std::pair<std::size_t, std::size_t>>* asked,
                           std::vector<std::size_t>* edits)
      : asked_(asked), edits_(edits) {}
  void edited(std::span<const input::TextChange> changes, const std::string&) override {
    edits_->push_back(changes.size());
  }
  std::vector<StyledSpan> spans(std::size_t start, std::size_t end, bool) override {
    asked_->emplace_back(start, end);
    return {{start, std::min(start + 3, end), toolkit::Hsla{0, 1, 0.5f, 1}}};
  }

 private:
  std::vector<std::pair<std::size_t, std::size_t>>* asked_;
  std::vector<std::size_t>* edits_;
};

TEST_F(EditorTest, OnlyTheLinesInViewAreColouredAndTheStylerHearsEveryEdit) {
  std::string many;
  for (int i = 0; i < 10'000; ++i) many += "let x" + std::to_string(i) + " = 1;\n";
  open(many);
  std::vector<std::pair<std::size_t, std::size_t>> asked;
  std::vector<std::size_t> edits;
  update([&](EditorState& e, EditorState::Cx& cx) {
    e.set_styler(std::make_unique<RecordingStyler>(&asked, &edits), cx);
  });
  asked.clear();
  play("ctrl-home 'a");
  ASSERT_FALSE(asked.empty());
  EXPECT_LE(asked.size(), 2u) << "one question a frame for the lines in view";
  for (auto [start, end] : asked) EXPECT_LT(end, 200u) << "only bytes of the first lines";
  update([&](EditorState& e, EditorState::Cx& cx) {
    (void)e.apply_edits({{{4, 6}, "y"}, {{20, 22}, "z"}}, e.version(cx), cx);
  });
  EXPECT_EQ(edits, (std::vector<std::size_t>{1, 2})) << "one call per edit, with its changes";
}

TEST_F(EditorTest, TheGrammarStylerFollowsEditsOfSeveralPlaces) {
  const std::string code = "fn add(a: i32, b: i32) -> i32 {\n    a + b\n}\n";
  open(code, {.language = syntax::Language::Rust});
  update([&](EditorState& e, EditorState::Cx& cx) {
    (void)e.apply_edits({{{7, 8}, "left"}, {{37, 38}, "left"}}, e.version(cx), cx);
  });
  play("ctrl-home 'x ctrl-z ctrl-z 'q");
  const std::string now = input().text();
  ASSERT_EQ(now, code + "q") << "undoing the rename put the caret back where it was";
  std::vector<std::pair<std::size_t, toolkit::Hsla>> kept;
  for (const StyledSpan& s : editor().styler().spans(0, now.size(), false)) {
    kept.emplace_back(s.start, s.color);
  }
  std::vector<std::pair<std::size_t, toolkit::Hsla>> fresh;
  for (const StyledSpan& s :
       syntax_styler(syntax::Language::Rust, now)->spans(0, now.size(), false)) {
    fresh.emplace_back(s.start, s.color);
  }
  EXPECT_EQ(kept, fresh) << "colours after the edits equal those of the text parsed anew";
  EXPECT_FALSE(kept.empty()) << "the grammar coloured the code";

  // A line too long to parse again at every keystroke leaves the text plain.
  const std::string minified = "let a = [" + std::string(30'000, '1') + "];\n" + code;
  open(minified, {.language = syntax::Language::Rust});
  EXPECT_TRUE(editor().styler().spans(0, minified.size(), false).empty());
}

}  // namespace
}  // namespace widgets
