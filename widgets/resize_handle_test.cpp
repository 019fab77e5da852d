#include "widgets/resize_handle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

namespace widgets {
namespace {

using toolkit::CursorStyle;
using toolkit::MouseButton;
using toolkit::MouseEventKind;
using toolkit::Point;
using toolkit::px;

// A pane at (200, 150), 200 × 200 px, with a handle on one edge. The page keeps the
// size it is told, clamped to 150..300 as a caller would.
class ResizeHandleTest : public toolkit::ElementTest {
 protected:
  void show_pane(PaneEdge edge) {
    show([this, edge](toolkit::Window&) -> toolkit::AnyElement {
      bool horizontal = edge == PaneEdge::Left || edge == PaneEdge::Right;
      toolkit::Div& pane = toolkit::div().id("pane").absolute().left(px(200)).top(px(150));
      pane.w(px(horizontal ? size_ : 200)).h(px(horizontal ? 200 : size_));
      return toolkit::div().size_full().relative().child(
          pane.child(ResizeHandle::create("edge", edge, size_)
                         .on_resize([this](float size, toolkit::Window&, toolkit::App&) {
                           reports_.push_back(size);
                           size_ = std::clamp(size, 150.0f, 300.0f);
                         })));
    });
  }
  void mouse(MouseEventKind kind, Point at) {
    std::optional<MouseButton> button;
    if (kind != MouseEventKind::Move) button = MouseButton::Left;
    app_.simulate_mouse(*page_, kind, toolkit::MouseEvent{at, button, 1, {}});
    redraw();
  }
  Point edge_middle() {
    toolkit::Bounds b = bounds("edge");
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  CursorStyle cursor() { return app_.window(*page_).cursor(); }

  float size_ = 200;
  std::vector<float> reports_;
};

TEST_F(ResizeHandleTest, DraggingAnEdgeReportsTheSizeWithTheEdgeUnderThePointer) {
  struct Case {
    PaneEdge edge;
    Point edge_at;  // the middle of the edge
    float grown;    // the size after the pointer moved by (+40, +40)
    float far;      // and by (+180, +180)
    CursorStyle cursor;
  };
  const Case cases[] = {
      {PaneEdge::Right, {400, 250}, 240, 380, CursorStyle::ResizeLeftRight},
      {PaneEdge::Left, {200, 250}, 160, 20, CursorStyle::ResizeLeftRight},
      {PaneEdge::Bottom, {300, 350}, 240, 380, CursorStyle::ResizeUpDown},
      {PaneEdge::Top, {300, 150}, 160, 20, CursorStyle::ResizeUpDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    size_ = 200;
    reports_.clear();
    show_pane(c.edge);
    Point middle = edge_middle();
    EXPECT_NEAR(middle.x, c.edge_at.x, 0.01);
    EXPECT_NEAR(middle.y, c.edge_at.y, 0.01);
    mouse(MouseEventKind::Move, middle);
    EXPECT_EQ(cursor(), c.cursor);

    mouse(MouseEventKind::Down, middle);
    mouse(MouseEventKind::Move, {middle.x + 40, middle.y + 40});
    EXPECT_EQ(reports_, std::vector<float>{c.grown});
    EXPECT_EQ(size_, c.grown);
    // Far past the caller's limit and off the handle: reported as it is, clamped by the
    // caller, the resize cursor kept.
    mouse(MouseEventKind::Move, {middle.x + 180, middle.y + 180});
    EXPECT_EQ(reports_.back(), c.far);
    EXPECT_EQ(cursor(), c.cursor);
    mouse(MouseEventKind::Up, {middle.x + 180, middle.y + 180});
    const std::size_t reported = reports_.size();
    mouse(MouseEventKind::Move, {middle.x, middle.y});
    EXPECT_EQ(reports_.size(), reported) << "a move after the release reports nothing";
  }
}

TEST_F(ResizeHandleTest, TheEdgeLightsWhileThePointerIsOnItOrDragsIt) {
  show_pane(PaneEdge::Right);
  const toolkit::Hsla lit = theme(app_).colors.focus_ring;
  auto line_color = [&]() -> std::optional<toolkit::Hsla> {
    const auto& background = element("line").style.background;
    if (!background || !background->is_visible()) return std::nullopt;
    return background->color;
  };
  EXPECT_EQ(line_color(), std::nullopt);
  mouse(MouseEventKind::Move, edge_middle());
  EXPECT_EQ(line_color(), lit);
  mouse(MouseEventKind::Down, edge_middle());
  mouse(MouseEventKind::Move, {600, 500});
  EXPECT_EQ(line_color(), lit);
  mouse(MouseEventKind::Up, {600, 500});
  EXPECT_EQ(line_color(), std::nullopt);
}

}  // namespace
}  // namespace widgets
