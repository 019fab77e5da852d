#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

// A list 100 px high of ten rows of 30 px inside a page that scrolls too:
//   page (scrolls, 200 px high)  > list (scrolls, 100 px) > rows 0..9
//                                > filler (400 px)
class ScrollTest : public ElementTest {
 protected:
  void show_list() {
    show([this](Window&) -> AnyElement {
      Div& list = div().id("list").flex().flex_col().h(px(100)).flex_none().overflow_scroll()
                      .track_scroll(handle);
      for (std::uint64_t i = 0; i < 10; ++i) list.child(div().id({"row", i}).h(px(30)).flex_none());
      return div().id("page").flex().flex_col().h(px(200)).overflow_scroll()
          .child(list).child(div().id("filler").h(px(400)).flex_none());
    });
  }
  float row_top(std::uint64_t i) { return bounds({"row", i}).origin.y; }
  ScrollHandle handle;
};

TEST_F(ScrollTest, TheWheelScrollsTheInnermostContainerThatCanStillMove) {
  show_list();
  EXPECT_FLOAT_EQ(handle.max_offset().height, 200);
  app_.simulate_scroll(*page_, {10, 50}, {0, 1});
  EXPECT_FLOAT_EQ(handle.offset().y, Window::kScrollLinePixels);
  EXPECT_FLOAT_EQ(row_top(0), -Window::kScrollLinePixels);

  app_.simulate_scroll(*page_, {10, 50}, {0, 100});
  EXPECT_FLOAT_EQ(handle.offset().y, 200) << "stops at the end";
  EXPECT_FLOAT_EQ(row_top(9), 70);
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100) << "the page has not moved yet";

  app_.simulate_scroll(*page_, {10, 50}, {0, 1});
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100 - Window::kScrollLinePixels)
      << "at its end the list hands the wheel to the page";
  app_.simulate_scroll(*page_, {10, 150}, {0, -100});
  EXPECT_FLOAT_EQ(bounds("filler").origin.y, 100);
  EXPECT_FLOAT_EQ(handle.offset().y, 200) << "outside the list only the page moved";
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

}  // namespace
}  // namespace toolkit
