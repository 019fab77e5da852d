#include <fmt/format.h>
#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

// A list 100 px high of ten rows of 30 px inside a page that scrolls too; a line of
// the wheel is 25 px in the list and 15 px on the page (their text's line heights):
//   page (scrolls, 200 px high)  > list (scrolls, 100 px) > rows 0..9
//                                > filler (400 px)
class ScrollTest : public ElementTest {
 protected:
  void show_list() {
    show([this](Window&) -> AnyElement {
      Div& list = div()
                      .id("list")
                      .flex()
                      .flex_col()
                      .h(px(100))
                      .flex_none()
                      .overflow_scroll()
                      .line_height(px(25))
                      .track_scroll(handle);
      for (std::uint64_t i = 0; i < 10; ++i) list.child(div().id({"row", i}).h(px(30)).flex_none());
      return div()
          .id("page")
          .flex()
          .flex_col()
          .h(px(200))
          .overflow_scroll()
          .line_height(px(15))
          .child(list)
          .child(div().id("filler").h(px(400)).flex_none());
    });
  }
  void scroll(Point at, ScrollDelta delta) { app_.simulate_scroll(*page_, at, delta); }
  float row_top(std::uint64_t i) { return bounds({"row", i}).origin.y; }
  ScrollHandle handle;
};

TEST_F(ScrollTest, TheWheelScrollsTheInnermostContainerThatCanStillMove) {
  show_list();
  EXPECT_FLOAT_EQ(handle.max_offset().height, 200);
  scroll({10, 50}, ScrollDelta::lines({0, 1}));
  EXPECT_FLOAT_EQ(handle.offset().y, 25);
  EXPECT_FLOAT_EQ(row_top(0), -25);
  scroll({10, 50}, ScrollDelta::pixels({0, 12.5f}));
  EXPECT_FLOAT_EQ(handle.offset().y, 37.5f) << "a touchpad's pixels are taken as they are";

  scroll({10, 50}, ScrollDelta::lines({0, 100}));
  EXPECT_FLOAT_EQ(handle.offset().y, 200) << "stops at the end";
  EXPECT_FLOAT_EQ(row_top(9), 70);
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100) << "the page has not moved yet";

  scroll({10, 50}, ScrollDelta::lines({0, 1}));
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100 - 15)
      << "at its end the list hands the wheel to the page, which moves by its own lines";
  scroll({10, 150}, ScrollDelta::pixels({0, -100}));
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100);
  EXPECT_FLOAT_EQ(handle.offset().y, 200) << "outside the list only the page moved";
}

TEST_F(ScrollTest, WheelListenersHearTheWheelFirstAndMayKeepTheContainersStill) {
  // A terminal on a scrolling page takes the wheel for itself unless shift is held.
  std::vector<std::string> heard;
  show([&](Window&) -> AnyElement {
    return div()
        .id("page")
        .flex()
        .flex_col()
        .h(px(200))
        .overflow_scroll()
        .line_height(px(15))
        .child(div()
                   .id("terminal")
                   .h(px(100))
                   .flex_none()
                   .on_scroll_wheel([&](const ScrollEvent& e, Window& window, App&) {
                     bool pixels = e.delta.unit == ScrollDelta::Unit::Pixels;
                     heard.push_back(
                         fmt::format("{} {}", e.delta.value.y, pixels ? "px" : "lines"));
                     if (!e.modifiers.shift) window.stop_propagation();
                   }))
        .child(div().id("filler").h(px(400)).flex_none());
  });
  scroll({10, 50}, ScrollDelta::lines({0, 2}));
  scroll({10, 50}, ScrollDelta::pixels({0, 7.5f}));
  EXPECT_EQ(heard, (std::vector<std::string>{"2 lines", "7.5 px"}));
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100) << "the terminal kept the page still";

  app_.simulate_scroll(*page_, {10, 50}, ScrollDelta::lines({0, 2}), Modifiers{.shift = true});
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 70) << "let through: the page moves two lines";
  scroll({10, 150}, ScrollDelta::lines({0, -1}));
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 85);
  EXPECT_EQ(heard.size(), 3u) << "the filler is not the terminal";
}

TEST_F(ScrollTest, AHandleScrollsAChildIntoViewAndTheListClipsItsRows) {
  show_list();
  handle.scroll_to_child(5);  // rows 5 spans 150..180
  redraw();
  EXPECT_FLOAT_EQ(handle.offset().y, 80);
  EXPECT_FLOAT_EQ(row_top(5), 70);
  handle.scroll_to_child(1);
  redraw();
  EXPECT_FLOAT_EQ(handle.offset().y, 30);
  handle.scroll_to_bottom();
  redraw();
  EXPECT_FLOAT_EQ(row_top(9), 70);

  auto clip = window().display_list().all<PushClipItem>();
  ASSERT_EQ(clip.size(), 2u);
  EXPECT_EQ(clip[1]->bounds, (Bounds{{0, 0}, {800, 100}})) << "the list clips its rows";
}

TEST_F(ScrollTest, ItemMovesOnAHandleTakeChildIndices) {
  show_list();
  handle.scroll_to_item(2, 5);
  redraw();
  EXPECT_FLOAT_EQ(row_top(2), -5);
  handle.scroll_to_item(8);
  redraw();
  EXPECT_FLOAT_EQ(handle.offset().y, 200) << "no further than the end";
  handle.reveal_item(0);
  redraw();
  EXPECT_FLOAT_EQ(row_top(0), 0);
  EXPECT_FLOAT_EQ(handle.content_size().height, 300);
}

}  // namespace
}  // namespace toolkit
