#include "widgets/diff/diff_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/element/element_test_support.h"
#include "widgets/diff/diff_colors.h"
#include "widgets/diff/patch.h"
#include "widgets/syntax/highlight.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Bounds;
using toolkit::div;
using toolkit::ElementId;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

// Two files: "q.sql" loses an SQL comment line that reads like a file header, and
// "big.txt" gains 300 lines after line 10, with 42 lines of context after them.
std::vector<DiffFile> sample_files() {
  std::string big = "--- a/big.txt\n+++ b/big.txt\n@@ -8,45 +8,345 @@\n 8\n 9\n 10\n";
  for (int i = 0; i < 300; ++i) big += "+added " + std::to_string(i) + "\n";
  for (int i = 11; i <= 52; ++i) big += " " + std::to_string(i) + "\n";
  auto sql = parse_patch(
      "--- a/q.sql\n+++ b/q.sql\n@@ -1,4 +1,4 @@\n select 1;\n--- x\n+-- y\n select 2;\n "
      "select 3;\n");
  auto text = parse_patch(big);
  if (!sql || !text) throw std::runtime_error("sample patches must parse");
  return {{"q.sql", sql->files[0], "sql"}, {"big.txt", text->files[0], std::nullopt}};
}

// A 600 × 440 window: the diff view in the top 400 px, a footer below it.
class DiffViewTest : public toolkit::ElementTest {
 protected:
  DiffViewTest() {
    diff = app_->new_entity(DiffState("diff"));
    update([](DiffState& d) {
      d.set_files(sample_files());
      d.set_on_line_pick([](const LinePick&, Window&, App&) {});
    });
    show(
        [this](Window&) -> AnyElement {
          return div()
              .size_full()
              .flex()
              .flex_col()
              .child(div().w_full().h(px(400)).flex_none().child(toolkit::view_element(*diff)))
              .child(div().id("footer").w_full().h(px(40)).flex_none());
        },
        {600, 440});
  }
  template <class F>
  void update(F&& f) {
    diff->update(app_, [&](DiffState& d, toolkit::Context<DiffState>& cx) {
      f(d);
      cx.notify();
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  const DiffState& state() { return diff->read(app_); }
  std::size_t row(std::string_view file, DiffSide side, std::uint64_t line) {
    auto r = state().row_of(file, side, line);
    if (!r) throw std::runtime_error("no row");
    return *r;
  }
  Point centre(const ElementId& id) {
    Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  void mouse(toolkit::MouseEventKind kind, Point at) {
    toolkit::MouseEvent event{at,
                              kind == toolkit::MouseEventKind::Move
                                  ? std::nullopt
                                  : std::optional(toolkit::MouseButton::Left),
                              kind == toolkit::MouseEventKind::Down ? 1 : 0,
                              {}};
    app_.simulate_mouse(*page_, kind, event);
  }
  bool shown(const ElementId& id) { return window().find_element(id) != nullptr; }

  std::optional<toolkit::Entity<DiffState>> diff;
};

TEST_F(DiffViewTest, CountsLinesAndBuildsOnlyTheRowsInView) {
  EXPECT_EQ(state().added(), 301u);
  EXPECT_EQ(state().removed(), 1u) << "the removed \"-- x\" line counts, its hunk goes on";
  std::size_t sql_comment = row("q.sql", DiffSide::Old, 2);
  EXPECT_EQ(element(DiffState::row_id(sql_comment)).text, "2\u2212-- x");
  EXPECT_EQ(element(DiffState::row_id(row("q.sql", DiffSide::New, 2))).text, "2+-- y");
  EXPECT_EQ(element(DiffState::row_id(0)).text, "q.sql+1\u22121");

  std::size_t last = state().rows().size() - 1;
  EXPECT_FALSE(shown(DiffState::row_id(last))) << "rows far below the view are not built";
  EXPECT_LT(window().element_records().size(), 200u);
}

TEST_F(DiffViewTest, ScrollsToALineOfEitherSide) {
  struct Case {
    const char* file;
    DiffSide side;
    std::uint64_t line;
    std::uint64_t shown_new_line;  // the new-side number on the row put at the top
  };
  const Case cases[] = {
      {"big.txt", DiffSide::New, 200, 200},
      {"big.txt", DiffSide::Old, 11, 311},
      {"q.sql", DiffSide::New, 3, 3},
      {"big.txt", DiffSide::New, 250, 250},
  };
  for (const Case& c : cases) {
    bool found = false;
    update([&](DiffState& d) { found = d.scroll_to(c.file, c.side, c.line); });
    ASSERT_TRUE(found) << c.file << " " << c.line;
    std::size_t r = row(c.file, c.side, c.line);
    EXPECT_FLOAT_EQ(bounds(DiffState::row_id(r)).origin.y, bounds("diff").origin.y)
        << c.file << " " << c.line;
    EXPECT_EQ(element(DiffState::new_number_id(r)).text, std::to_string(c.shown_new_line));
  }
  bool found = true;
  update([&](DiffState& d) { found = d.scroll_to("missing.txt", DiffSide::New, 1); });
  EXPECT_FALSE(found);
}

TEST_F(DiffViewTest, DrawsEachAnchorsRowBelowItsLine) {
  std::vector<ElementId> asked;
  update([&](DiffState& d) {
    d.set_anchors({
        {{"note", 1}, "q.sql", DiffSide::Old, 2},
        {{"note", 2}, "q.sql", DiffSide::New, 3},
        {{"note", 3}, "q.sql", DiffSide::New, 3},
        {{"bar", 0}, "big.txt", DiffSide::New, 1},  // before the hunk: under the header
        {{"gone", 0}, "other.txt", DiffSide::New, 1},
    });
    d.set_anchor_row([&](const ElementId& id, Window&, App&) -> AnyElement {
      asked.push_back(id);
      return div().h(px(30)).child("row " + id.name);
    });
  });
  Bounds removed = bounds(DiffState::row_id(row("q.sql", DiffSide::Old, 2)));
  Bounds note = bounds({"note", 1});
  EXPECT_FLOAT_EQ(note.origin.y, removed.origin.y + removed.size.height);
  EXPECT_FLOAT_EQ(note.size.height, 30);
  EXPECT_EQ(element({"note", 1}).text, "row note");

  Bounds select2 = bounds(DiffState::row_id(row("q.sql", DiffSide::New, 3)));
  EXPECT_FLOAT_EQ(bounds({"note", 2}).origin.y, select2.origin.y + select2.size.height);
  EXPECT_FLOAT_EQ(bounds({"note", 3}).origin.y, select2.origin.y + select2.size.height + 30)
      << "anchors on one line keep their order";

  Bounds header = bounds(DiffState::row_id(row("big.txt", DiffSide::New, 1)));
  EXPECT_EQ(element(DiffState::row_id(row("big.txt", DiffSide::New, 1))).text.substr(0, 7),
            "big.txt");
  update([](DiffState& d) { d.scroll_to("big.txt", DiffSide::New, 1); });
  header = bounds(DiffState::row_id(row("big.txt", DiffSide::New, 1)));
  EXPECT_FLOAT_EQ(bounds({"bar", 0}).origin.y, header.origin.y + header.size.height);
  EXPECT_FALSE(shown({"gone", 0}));
  EXPECT_EQ(std::count(asked.begin(), asked.end(), ElementId("gone", 0)), 0);
}

TEST_F(DiffViewTest, DraggingOverLineNumbersPicksLines) {
  std::vector<LinePick> picks;
  update([&](DiffState& d) {
    d.set_on_line_pick([&](const LinePick& p, Window&, App&) { picks.push_back(p); });
    d.scroll_to("big.txt", DiffSide::New, 8);
  });
  auto new_number = [&](std::uint64_t line) {
    return centre(DiffState::new_number_id(row("big.txt", DiffSide::New, line)));
  };
  auto old_number = [&](std::string_view file, std::uint64_t line) {
    return centre(DiffState::old_number_id(row(file, DiffSide::Old, line)));
  };

  // Downwards on the new side.
  mouse(toolkit::MouseEventKind::Down, new_number(12));
  mouse(toolkit::MouseEventKind::Move, new_number(14));
  EXPECT_EQ(state().selection(), (LinePick{"big.txt", DiffSide::New, 12, 14}))
      << "the pick shows while dragging";
  EXPECT_TRUE(picks.empty());
  EXPECT_EQ(
      element(DiffState::new_number_id(row("big.txt", DiffSide::New, 13))).style.background->color,
      diff_colors(theme(app_.app())).picked);
  mouse(toolkit::MouseEventKind::Up, new_number(15));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0], (LinePick{"big.txt", DiffSide::New, 12, 15}));
  EXPECT_EQ(state().selection(), picks[0]) << "the pick is kept as the selection";

  // Upwards: first ≤ last; an added line has no old number and does not extend an
  // old-side pick.
  mouse(toolkit::MouseEventKind::Down, old_number("big.txt", 10));
  mouse(toolkit::MouseEventKind::Move, old_number("big.txt", 8));
  mouse(toolkit::MouseEventKind::Move,
        centre(DiffState::old_number_id(row("big.txt", DiffSide::New, 20))));
  mouse(toolkit::MouseEventKind::Up, old_number("big.txt", 8));
  ASSERT_EQ(picks.size(), 2u);
  EXPECT_EQ(picks[1], (LinePick{"big.txt", DiffSide::Old, 8, 10}));

  // A single click picks one line; moving afterwards without the button picks nothing.
  mouse(toolkit::MouseEventKind::Down, new_number(9));
  mouse(toolkit::MouseEventKind::Up, new_number(9));
  mouse(toolkit::MouseEventKind::Move, new_number(11));
  ASSERT_EQ(picks.size(), 3u);
  EXPECT_EQ(picks[2], (LinePick{"big.txt", DiffSide::New, 9, 9}));
  EXPECT_EQ(state().selection(), picks[2]);

  // The button comes up outside the view: the next move without it ends the pick where
  // it stood.
  mouse(toolkit::MouseEventKind::Down, new_number(20));
  mouse(toolkit::MouseEventKind::Move, new_number(22));
  mouse(toolkit::MouseEventKind::Up, centre("footer"));
  mouse(toolkit::MouseEventKind::Move, new_number(25));
  ASSERT_EQ(picks.size(), 4u);
  EXPECT_EQ(picks[3], (LinePick{"big.txt", DiffSide::New, 20, 22}));
  EXPECT_EQ(state().selection(), picks[3]);
}

TEST_F(DiffViewTest, AKeptFileFoldsToItsHeader) {
  std::size_t rows_before = state().rows().size();
  update([](DiffState& d) {
    d.set_anchors({{{"note", 1}, "big.txt", DiffSide::New, 20}});
    d.set_kept("big.txt", true);
  });
  EXPECT_TRUE(state().kept("big.txt"));
  EXPECT_FALSE(state().kept("q.sql"));
  EXPECT_EQ(state().rows().size(), rows_before - 346 + 1)
      << "the hunk header and its 345 lines fold; the anchor moves under the header";
  std::size_t header = *state().row_of("big.txt", DiffSide::New, 20);
  EXPECT_EQ(state().rows()[header].kind, DiffRow::Kind::FileHeader);
  EXPECT_TRUE(shown({"note", 1}));

  update([](DiffState& d) { d.set_kept("big.txt", false); });
  EXPECT_EQ(state().rows().size(), rows_before + 1);
}

TEST_F(DiffViewTest, ColoursFollowTheModeAndAHighlighterColoursRuns) {
  for (ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
    set_theme_mode(app_.app(), mode);
    app_.run_until_parked();
    app_.draw_windows();
    DiffColors colors = diff_colors(Theme::defaults(mode));
    EXPECT_EQ(element(DiffState::row_id(row("q.sql", DiffSide::New, 2))).style.background->color,
              colors.added_background);
    EXPECT_EQ(element(DiffState::row_id(row("q.sql", DiffSide::Old, 2))).style.background->color,
              colors.removed_background);
    EXPECT_EQ(element("diff").style.background->color, colors.background);
  }
  EXPECT_NE(diff_colors(Theme::defaults(ThemeMode::Light)).added_background,
            diff_colors(Theme::defaults(ThemeMode::Dark)).added_background);

  const toolkit::Hsla keyword = toolkit::rgba(0x7c3aed, 1);
  std::vector<std::pair<DiffSide, std::string>> asked;
  update([&](DiffState& d) {
    d.set_highlighter([&](const DiffFile& file, DiffSide side, std::string_view text) {
      std::vector<HighlightRun> runs;
      if (file.language != "sql") return runs;
      asked.emplace_back(side, std::string(text));
      if (text.starts_with("select")) runs.push_back({0, 6, keyword});
      return runs;
    });
  });
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair{DiffSide::Old, std::string("-- x")}),
            asked.end());
  EXPECT_NE(std::find(asked.begin(), asked.end(), std::pair{DiffSide::New, std::string("-- y")}),
            asked.end());
  std::size_t keyword_glyph_runs = 0;
  for (const auto& run : window().display_list().all<toolkit::GlyphRunItem>()) {
    if (run->color == keyword) ++keyword_glyph_runs;
  }
  EXPECT_EQ(keyword_glyph_runs, 3u) << "\"select\" of three lines";
}

TEST_F(DiffViewTest, FilesAreColouredByTheirLanguageWithoutAHighlighter) {
  auto patch = parse_patch(
      "--- a/src/lib.rs\n+++ b/src/lib.rs\n@@ -1,2 +1,2 @@\n-fn old() {}\n+fn new() {}\n"
      " // same\n");
  ASSERT_TRUE(patch);
  for (ThemeMode mode : {ThemeMode::Light, ThemeMode::Dark}) {
    set_theme_mode(app_.app(), mode);
    update([&](DiffState& d) {
      // The Rust file by its name; "q.sql" names a language without a grammar.
      std::vector<DiffFile> files = sample_files();
      files.insert(files.begin(), {"src/lib.rs", patch->files[0], std::nullopt});
      d.set_files(std::move(files));
    });
    bool dark = mode == ThemeMode::Dark;
    std::size_t keyword = 0;
    std::size_t comment = 0;
    for (const auto& run : window().display_list().all<toolkit::GlyphRunItem>()) {
      if (run->color == syntax::highlight_color(syntax::HighlightKind::Keyword, dark))
        keyword += run->glyphs.size();
      if (run->color == syntax::highlight_color(syntax::HighlightKind::Comment, dark))
        comment += run->glyphs.size();
    }
    EXPECT_EQ(keyword, 4u) << "\"fn\" of both sides";
    EXPECT_EQ(comment, 7u) << "\"// same\", its space too";
  }
}

}  // namespace
}  // namespace widgets
