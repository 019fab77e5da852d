#include "widgets/scrollbar.h"

#include <gtest/gtest.h>

#include <optional>

#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::MouseButton;
using toolkit::MouseEventKind;
using toolkit::Point;
using toolkit::px;

TEST(PlaceThumb, FollowsTheOffsetAndKeepsAGrabbableSize) {
  struct Case {
    float track, viewport, content, offset;
    std::optional<ThumbPlacement> thumb;
  };
  const Case cases[] = {
      {200, 200, 200, 0, std::nullopt},     // everything fits
      {200, 200, 200.4f, 0, std::nullopt},  // rounding, not overflow
      {0, 200, 1000, 0, std::nullopt},      // not laid out yet
      {200, 200, 400, 0, ThumbPlacement{0, 100}},
      {200, 200, 400, 200, ThumbPlacement{100, 100}},
      {200, 200, 400, 100, ThumbPlacement{50, 100}},
      {200, 200, 400, 900, ThumbPlacement{100, 100}},  // past the end
      {200, 200, 400, -50, ThumbPlacement{0, 100}},
      {200, 200, 100'000, 0, ThumbPlacement{0, MIN_THUMB}},
      {200, 200, 100'000, 99'800, ThumbPlacement{200 - MIN_THUMB, MIN_THUMB}},
      {10, 10, 100'000, 0, ThumbPlacement{0, 10}},  // a track shorter than the least thumb
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place_thumb(c.track, c.viewport, c.content, c.offset), c.thumb)
        << c.track << " " << c.viewport << " " << c.content << " " << c.offset;
  }
}

constexpr float VIEW = 200;

// A 200 px high box scrolling 100 rows of 20 px, with its scrollbar.
class ScrollbarTest : public toolkit::ElementTest {
 protected:
  void show_container(float rows = 100) {
    show([this, rows](toolkit::Window&) -> toolkit::AnyElement {
      toolkit::Div& content =
          toolkit::div().id("content").flex().flex_col().size_full().overflow_scroll();
      content.track_scroll(handle_);
      for (int i = 0; i < rows; ++i) content.child(toolkit::div().h(px(20)).flex_shrink_0());
      return toolkit::div().relative().w(px(300)).h(px(VIEW)).child(content).child(
          Scrollbar::create("bar", handle_, state_));
    });
    app_.draw_windows();
  }
  void mouse(MouseEventKind kind, Point at) {
    std::optional<MouseButton> button;
    if (kind != MouseEventKind::Move) button = MouseButton::Left;
    app_.simulate_mouse(*page_, kind, toolkit::MouseEvent{at, button, 1, {}});
  }
  toolkit::Bounds thumb() { return bounds("thumb"); }
  Point thumb_centre() {
    toolkit::Bounds b = thumb();
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  float offset() const { return handle_.offset().y; }

  toolkit::ScrollHandle handle_;
  ScrollbarState state_;
};

TEST_F(ScrollbarTest, TheThumbShowsTheViewAndStaysStillWhileNothingMoves) {
  show_container();
  // 200 of 2000 px is a tenth of the track, below the least thumb.
  EXPECT_EQ(thumb().size.height, MIN_THUMB);
  EXPECT_EQ(thumb().origin.y, 0);
  EXPECT_EQ(thumb().size.width, Scrollbar::THUMB_WIDTH);
  EXPECT_EQ(bounds("bar").origin.x, 300 - Scrollbar::TRACK_WIDTH);
  EXPECT_EQ(element("thumb").style.background->color, theme(app_).colors.scrollbar_thumb);
  EXPECT_FALSE(window().is_dirty()) << "an idle scrollbar asks for no frame";

  app_.simulate_scroll(*page_, {100, 100}, {{0, 1800}, toolkit::ScrollDelta::Unit::Pixels});
  app_.draw_windows();
  EXPECT_EQ(offset(), 1800);
  EXPECT_EQ(thumb().origin.y, VIEW - MIN_THUMB);
  EXPECT_FALSE(window().is_dirty());
}

TEST_F(ScrollbarTest, NothingIsDrawnWhileTheContentFits) {
  show_container(5);
  EXPECT_EQ(window().find_element("thumb"), nullptr);
  // A press where the track would be reaches the content beneath.
  mouse(MouseEventKind::Down, {295, 10});
  mouse(MouseEventKind::Up, {295, 10});
  EXPECT_FALSE(state_.dragging());
}

TEST_F(ScrollbarTest, DraggingTheThumbScrollsInProportionEvenOutsideTheTrack) {
  show_container();
  Point start = thumb_centre();
  mouse(MouseEventKind::Down, start);
  EXPECT_TRUE(state_.dragging());
  EXPECT_EQ(state_.drag_content_height(), 2000);
  EXPECT_EQ(element("thumb").style.background->color, theme(app_).colors.scrollbar_thumb_hover);

  // Far left of the track: the drag still follows the pointer.
  mouse(MouseEventKind::Move, {20, start.y + 44});
  const float per_pixel = (2000 - VIEW) / (VIEW - MIN_THUMB);
  EXPECT_NEAR(offset(), 44 * per_pixel, 0.01);
  EXPECT_NEAR(thumb().origin.y, 44, 0.01);

  // Below the window's content: clamped at the end.
  mouse(MouseEventKind::Move, {20, 580});
  EXPECT_EQ(offset(), 1800);
  mouse(MouseEventKind::Up, {20, 580});
  EXPECT_FALSE(state_.dragging());
  EXPECT_EQ(state_.drag_content_height(), std::nullopt);
  mouse(MouseEventKind::Move, {20, 10});
  EXPECT_EQ(offset(), 1800) << "moves after the release do not scroll";
}

TEST_F(ScrollbarTest, APressOnTheTrackMovesOnePageTowardsIt) {
  show_container();
  mouse(MouseEventKind::Down, {295, 150});
  mouse(MouseEventKind::Up, {295, 150});
  EXPECT_EQ(offset(), VIEW);
  EXPECT_FALSE(state_.dragging());
  mouse(MouseEventKind::Down, {295, 150});
  mouse(MouseEventKind::Up, {295, 150});
  EXPECT_EQ(offset(), 2 * VIEW);
  // The thumb is now below 5 px: a press there goes a page up.
  ASSERT_GT(thumb().origin.y, 5);
  mouse(MouseEventKind::Down, {295, 5});
  mouse(MouseEventKind::Up, {295, 5});
  EXPECT_EQ(offset(), VIEW);
}

// Rows estimated at 20 px that measure 200 px once shown: the list's content height
// grows a lot as the thumb drags rows into view.
class ListScrollbarTest : public ScrollbarTest {
 protected:
  void show_list() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div()
          .relative()
          .w(px(300))
          .h(px(VIEW))
          .child(toolkit::list(list_,
                               [](std::size_t, toolkit::Window&, toolkit::App&)
                                   -> toolkit::AnyElement { return toolkit::div().h(px(200)); })
                     .size_full())
          .child(Scrollbar::create("bar", list_.scroll_handle(), state_));
    });
    app_.draw_windows();
  }
  toolkit::ListState list_{50, toolkit::ListOptions{0, 20}};
};

TEST_F(ListScrollbarTest, ADragKeepsTheContentHeightItBeganWith) {
  show_list();
  const float content = list_.content_height();
  Point start = thumb_centre();
  mouse(MouseEventKind::Down, start);
  ASSERT_EQ(state_.drag_content_height(), content);
  const float per_pixel = (content - VIEW) / (VIEW - thumb().size.height);
  for (float dy : {40.0f, 80.0f, 120.0f}) {
    mouse(MouseEventKind::Move, {start.x, start.y + dy});
    EXPECT_GT(list_.content_height(), content) << "rows came into view and were measured";
    EXPECT_EQ(state_.drag_content_height(), content);
    // The thumb stays under the pointer.
    EXPECT_NEAR(thumb().origin.y + thumb().size.height / 2, start.y + dy, 0.5);
    EXPECT_NEAR(list_.scroll_offset(), dy * per_pixel, 0.5);
  }
  mouse(MouseEventKind::Up, {start.x, start.y + 120});
  EXPECT_EQ(state_.drag_content_height(), std::nullopt);
}

}  // namespace
}  // namespace widgets
