#include <gtest/gtest.h>

#include <numeric>
#include <set>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

// A page with one list 200 px high at its top (or filling the page with `fill`).
class VirtualListTest : public ElementTest {
 protected:
  // The rows the last frame asked the list for.
  std::set<std::size_t> built;
  std::vector<std::pair<std::size_t, std::size_t>> ranges;

  Window& show_page(std::function<Element&()> list, bool fill = false) {
    return show([this, list, fill](Window&) -> AnyElement {
      built.clear();
      ranges.clear();
      Element& l = list();
      return div().size_full().flex().flex_col().child(
          fill ? AnyElement(l)
               : AnyElement(div().h(px(200)).flex_none().flex().flex_col().child(l)));
    });
  }
  // Turns the wheel by `pixels` (positive: down) over the list.
  void wheel(float pixels) {
    app_.simulate_scroll(*page_, {10, 100}, ScrollDelta::pixels({0, pixels}));
  }
  float row_top(std::uint64_t key) { return bounds({"row", key}).origin.y; }
  bool shown(std::uint64_t key) { return window().find_element({"row", key}) != nullptr; }
  std::set<std::size_t> rows(std::size_t first, std::size_t end) {
    std::set<std::size_t> s;
    for (std::size_t i = first; i < end; ++i) s.insert(i);
    return s;
  }
};

// ---- Rows of one height ----

class UniformListTest : public VirtualListTest {
 protected:
  ScrollHandle handle;
  std::size_t count = 5000;
  std::optional<float> given_height;

  void show_files(bool fill = false) {
    show_page(
        [this]() -> Element& {
          UniformList& l =
              uniform_list(count, [this](std::size_t start, std::size_t end, Window&, App&) {
                ranges.emplace_back(start, end);
                std::vector<AnyElement> out;
                for (std::size_t i = start; i < end; ++i) {
                  built.insert(i);
                  out.push_back(div().id({"row", i}).h(px(20)).child("file " + std::to_string(i)));
                }
                return out;
              });
          l.id("files").flex_1().text_color(rgb(0x123456)).track_scroll(handle);
          if (given_height) l.row_height(*given_height);
          return l;
        },
        fill);
  }
};

TEST_F(UniformListTest, BuildsOnlyTheRowsInViewAndScrollsWithTheWheel) {
  show_files();
  EXPECT_EQ(built, rows(0, 11)) << "ten rows fill 200 px; one more below";
  EXPECT_FLOAT_EQ(handle.max_offset().height, 5000 * 20 - 200);
  EXPECT_FLOAT_EQ(row_top(3), 60);
  const ElementRecord& row = element({"row", 3});
  EXPECT_EQ(row.path, "files/row#3") << "rows sit under the list's id";
  EXPECT_EQ(row.text, "file 3");
  EXPECT_EQ(row.text_style.color, rgb(0x123456)) << "rows take the list's text style";
  EXPECT_EQ(window().display_list().all<GlyphRunItem>().size(), 11u);

  wheel(80);
  EXPECT_FLOAT_EQ(handle.offset().y, 80);
  EXPECT_FLOAT_EQ(row_top(4), 0);
  std::set<std::size_t> expected = rows(3, 15);
  expected.insert(0);
  EXPECT_EQ(built, expected) << "the first row is measured; rows 3..14 are shown";
  EXPECT_FALSE(shown(2));

  wheel(1e6);
  EXPECT_FLOAT_EQ(handle.offset().y, handle.max_offset().height);
  EXPECT_FLOAT_EQ(row_top(4999), 180);
  EXPECT_LE(built.size(), 13u);
}

TEST_F(UniformListTest, HandleMovesByRowIndex) {
  given_height = 20;
  show_files();
  struct Case {
    const char* what;
    std::function<void()> move;
    float offset;
  };
  const Case cases[] = {
      {"row to the top", [&] { handle.scroll_to_item(100); }, 2000},
      {"row with an offset", [&] { handle.scroll_to_item(100, 5); }, 2005},
      {"reveal a row below", [&] { handle.reveal_item(150); }, 150 * 20 + 20 - 200},
      {"reveal a row in view", [&] { handle.reveal_item(145); }, 150 * 20 + 20 - 200},
      {"reveal a row above", [&] { handle.reveal_item(10); }, 200},
      {"past the last row", [&] { handle.scroll_to_item(1'000'000); }, 5000 * 20 - 200},
      {"back to the top", [&] { handle.scroll_to_top(); }, 0},
  };
  for (const Case& c : cases) {
    c.move();
    redraw();
    EXPECT_FLOAT_EQ(handle.offset().y, c.offset) << c.what;
    auto first = static_cast<std::uint64_t>(c.offset / 20);
    EXPECT_FLOAT_EQ(row_top(first), first * 20 - c.offset) << c.what;
  }
  EXPECT_EQ(ranges, (std::vector<std::pair<std::size_t, std::size_t>>{{0, 11}}))
      << "with a given height no row is built for measuring";
}

TEST_F(UniformListTest, FollowsChangesOfSizeAndRowCount) {
  show_files(/*fill=*/true);
  EXPECT_EQ(built, rows(0, 31)) << "600 px of rows";
  app_.window(*page_).simulate_resize({{0, 0}, {800, 300}});
  app_.draw_windows();
  EXPECT_EQ(built, rows(0, 16));
  EXPECT_FLOAT_EQ(handle.max_offset().height, 5000 * 20 - 300);

  handle.scroll_to_item(4000);
  redraw();
  count = 100;  // rows went away while the list showed row 4000
  redraw();
  EXPECT_FLOAT_EQ(handle.offset().y, 100 * 20 - 300);
  EXPECT_FLOAT_EQ(row_top(99), 280);
  count = 0;
  redraw();
  EXPECT_TRUE(built.empty());
  EXPECT_FLOAT_EQ(handle.offset().y, 0);
}

TEST_F(UniformListTest, AListWithoutAHeightTakesItsRowsUpToItsMaximum) {
  for (auto [rows_count, height] :
       {std::pair{5, 100.0f}, std::pair{50, 150.0f}, std::pair{5, 100.0f}}) {
    count = rows_count;
    show_page([this]() -> Element& {
      return uniform_list(count,
                          [](std::size_t start, std::size_t end, Window&, App&) {
                            std::vector<AnyElement> out;
                            for (std::size_t i = start; i < end; ++i)
                              out.push_back(div().h(px(20)));
                            return out;
                          })
          .id("files")
          .max_h(px(150));
    });
    app_.draw_windows();  // the frame the list asked for once it knew its rows
    EXPECT_FLOAT_EQ(bounds("files").size.height, height) << rows_count << " rows";
  }
}

// ---- Rows of different heights ----

// Row i shows the row with key keys[i]; a key's height is 20, 30, 40, 50 or 60 px.
class ListTest : public VirtualListTest {
 protected:
  std::vector<std::uint64_t> keys;
  std::function<float(std::uint64_t)> height_of = [](std::uint64_t key) {
    return 20.0f + static_cast<float>(key % 5) * 10;
  };
  ListState state;

  void show_rows(std::size_t n, ListOptions options = {}) {
    keys.resize(n);
    std::iota(keys.begin(), keys.end(), 0);
    state = ListState(n, options);
    show_list();
  }
  void show_list(bool fill = false) {
    show_page(
        [this]() -> Element& {
          return list(state,
                      [this](std::size_t row, Window&, App&) -> AnyElement {
                        built.insert(row);
                        std::uint64_t key = keys[row];
                        return div().id({"row", key}).h(px(height_of(key)));
                      })
              .id("timeline")
              .flex_1();
        },
        fill);
  }
  // Inserts `n` new keys at `at` and tells the list.
  void insert(std::size_t at, std::size_t n) {
    std::uint64_t next = 100000 + keys.size();
    std::vector<std::uint64_t> added(n);
    std::iota(added.begin(), added.end(), next);
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    state.splice(at, at, n);
  }
  float bottom_of(std::uint64_t key) { return row_top(key) + height_of(key); }
};

TEST_F(ListTest, MeasuresRowsAsTheyComeIntoViewAndEstimatesTheRest) {
  show_rows(1000);
  EXPECT_EQ(built, rows(0, 5)) << "20+30+40+50+60 px fill the 200 px";
  EXPECT_EQ(state.row_height(3), 50);
  EXPECT_EQ(state.row_height(5), std::nullopt);
  EXPECT_FLOAT_EQ(state.content_height(), 200 + 995 * 40) << "the rest at the mean, 40 px";
  EXPECT_FLOAT_EQ(state.max_scroll_offset(), state.content_height() - 200);
  EXPECT_FLOAT_EQ(row_top(3), 90);

  wheel(40);  // 40 px: row 1 (30 px) starts at -20
  EXPECT_FLOAT_EQ(row_top(1), -20);
  EXPECT_EQ(state.scroll_top(), (ListOffset{1, 20}));
  EXPECT_FLOAT_EQ(state.scroll_offset(), 40);
  EXPECT_EQ(built, rows(1, 7));
  wheel(-40);
  EXPECT_FLOAT_EQ(row_top(0), 0);

  // Given an estimate, unmeasured rows count with it instead of the mean.
  show_rows(1000, ListOptions{.overdraw = 0, .estimated_row_height = 100});
  EXPECT_FLOAT_EQ(state.content_height(), 200 + 995 * 100);
}

TEST_F(ListTest, OverdrawBuildsRowsBeyondTheView) {
  show_rows(1000, ListOptions{.overdraw = 100});
  EXPECT_EQ(built, rows(0, 9)) << "rows down to 300 px";
  state.scroll_to({500, 0});
  redraw();
  EXPECT_FLOAT_EQ(row_top(500), 0);
  EXPECT_EQ(built, rows(498, 509)) << "rows up to 100 px above, and down to 300 px";
}

TEST_F(ListTest, KeepsWhatIsOnScreenWhenRowsAboveChange) {
  show_rows(1000);
  state.scroll_to({500, 0});
  redraw();
  EXPECT_FLOAT_EQ(row_top(500), 0);
  EXPECT_FALSE(state.follows_bottom());

  // Rows 499 and 498 were never measured (estimated at 40 px): turning the wheel up by
  // 40 px still moves the view by exactly 40 px over their real heights (60, 50 px).
  wheel(-40);
  EXPECT_FLOAT_EQ(row_top(500), 40);
  EXPECT_FLOAT_EQ(row_top(499), -20);
  wheel(40);
  EXPECT_FLOAT_EQ(row_top(500), 0);

  // Rows above change height, and new rows are inserted above: the top row stays put.
  height_of = [](std::uint64_t key) { return key < 100 ? 90.0f : 20.0f + (key % 5) * 10; };
  state.remeasure_range(0, 100);
  insert(0, 10);
  redraw();
  EXPECT_FLOAT_EQ(row_top(500), 0);
  EXPECT_EQ(state.scroll_top(), (ListOffset{510, 0}));
  EXPECT_FALSE(shown(499));

  // Rows below the view are replaced: nothing moves.
  state.splice(515, 520, 1);
  keys.erase(keys.begin() + 515, keys.begin() + 519);
  keys[515] = 7777;
  redraw();
  EXPECT_FLOAT_EQ(row_top(500), 0);

  // The row being read is replaced by a new one: the view stays inside it.
  state.scroll_to({510, 10});
  redraw();
  keys[510] = 8888;
  state.splice(510, 511, 1);
  redraw();
  EXPECT_FLOAT_EQ(row_top(8888), -10);
}

TEST_F(ListTest, FollowsTheBottomWhileRowsAreAdded) {
  show_rows(100);
  state.set_follows_bottom(true);
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(99), 200);
  insert(100, 3);
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(keys.back()), 200) << "the new last row is in view";
  EXPECT_FLOAT_EQ(state.distance_from_bottom(), 0);

  wheel(-40);
  EXPECT_FALSE(state.follows_bottom()) << "scrolling up stops following";
  float top = row_top(keys[99]);
  insert(keys.size(), 3);
  redraw();
  EXPECT_FLOAT_EQ(row_top(keys[99]), top) << "the view stays where the user left it";
  EXPECT_GT(state.distance_from_bottom(), 100);

  wheel(4000);
  EXPECT_TRUE(state.follows_bottom()) << "scrolling back to the bottom follows again";
  EXPECT_FLOAT_EQ(bottom_of(keys.back()), 200);

  // A list never told to follow goes to its end on request but does not stay there.
  show_rows(100);
  state.scroll_to_end();
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(99), 200);
  EXPECT_FALSE(state.follows_bottom());
  insert(100, 3);
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(99), 200);
  wheel(-40);
  wheel(4000);
  EXPECT_FALSE(state.follows_bottom());
}

TEST_F(ListTest, ScrollingToTheEndResumesFollowing) {
  // A conversation follows its bottom; the user scrolls up to read, then sends a
  // message, and the app scrolls to the end.
  show_rows(100);
  state.set_follows_bottom(true);
  redraw();
  wheel(-400);
  ASSERT_FALSE(state.follows_bottom());
  insert(keys.size(), 1);
  state.scroll_to_end();
  EXPECT_TRUE(state.follows_bottom()) << "following resumes at once";
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(keys.back()), 200);

  // The rows grow (the window narrowed and they wrap): the sent message stays in view.
  height_of = [](std::uint64_t key) { return 2 * (20.0f + static_cast<float>(key % 5) * 10); };
  state.remeasure();
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(keys.back()), 200);
  insert(keys.size(), 2);
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(keys.back()), 200);
}

TEST_F(ListTest, NeverLeavesAGapBelowTheLastRow) {
  show_rows(100);
  state.scroll_to_end();
  redraw();
  // The last rows go while the list shows them.
  keys.resize(60);
  state.splice(60, 100, 0);
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(59), 200);

  // A place past the end, or a list shorter than the view, puts rows from the top down.
  state.scroll_to({1000, 0});
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(59), 200);
  show_rows(3);
  state.scroll_to({2, 10});
  redraw();
  EXPECT_FLOAT_EQ(row_top(0), 0);
  EXPECT_FLOAT_EQ(state.max_scroll_offset(), 0);
  show_rows(0);
  EXPECT_TRUE(built.empty());
  EXPECT_FLOAT_EQ(state.content_height(), 0);
}

TEST_F(ListTest, ScrollsToARowThroughItsHandle) {
  show_rows(1000);
  ScrollHandle handle = state.scroll_handle();
  handle.scroll_to_item(300, 15);
  redraw();
  EXPECT_FLOAT_EQ(row_top(300), -15);
  handle.reveal_item(306);  // starts 5 px below the view
  redraw();
  EXPECT_FLOAT_EQ(bottom_of(306), 200);
  handle.reveal_item(301);
  redraw();
  EXPECT_FLOAT_EQ(row_top(301), 0);
  // A pixel offset set on the handle jumps there by the estimates.
  handle.set_offset({0, 0});
  redraw();
  EXPECT_FLOAT_EQ(row_top(0), 0);
}

TEST_F(ListTest, RowsAreMeasuredAgainAtANewWidth) {
  keys = {0, 1, 2};
  state = ListState(3);
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  show_page(
      [this, words]() -> Element& {
        return list(state,
                    [words](std::size_t row, Window&, App&) -> AnyElement {
                      return div().id({"row", row}).child(words);
                    })
            .id("timeline")
            .flex_1();
      },
      /*fill=*/true);
  float wide = *state.row_height(0);
  app_.window(*page_).simulate_resize({{0, 0}, {250, 600}});
  app_.draw_windows();
  EXPECT_GT(*state.row_height(0), 2 * wide) << "the text wraps onto more lines";
  EXPECT_FLOAT_EQ(row_top(1), *state.row_height(0));
}

TEST_F(ListTest, RowsJoinTheListsKeyContextAndTakeClicks) {
  show_rows(50);
  std::optional<std::size_t> clicked;
  std::vector<FocusHandle> focus;
  for (int i = 0; i < 50; ++i) focus.push_back(app_->focus_handle());
  show_page([&]() -> Element& {
    return list(state,
                [&](std::size_t row, Window&, App&) -> AnyElement {
                  return div()
                      .id({"row", row})
                      .h(px(height_of(row)))
                      .key_context("Row")
                      .track_focus(focus[row])
                      .on_click(
                          [&clicked, row](const ClickEvent&, Window&, App&) { clicked = row; });
                })
        .id("timeline")
        .key_context("Timeline")
        .flex_1();
  });
  focus[2].focus(window());
  redraw();
  std::vector<KeyContext> path = window().context_path();
  ASSERT_EQ(path.size(), 2u);
  EXPECT_TRUE(path[0].contains("Timeline"));
  EXPECT_TRUE(path[1].contains("Row"));
  app_.simulate_click(*page_, {10, 55});  // row 2 spans 50..90
  EXPECT_EQ(clicked, 2u);
}

}  // namespace
}  // namespace toolkit
