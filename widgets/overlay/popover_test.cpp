#include "widgets/overlay/popover.h"

#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"
#include "widgets/overlay/overlay_layer.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Bounds;
using toolkit::Corner;
using toolkit::div;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

// A page with a focusable field, a clickable patch far from the trigger, and a
// popover whose 80 x 24 trigger stands at `trigger_at`:
//   field  (0, 0, 100 x 30)        behind  (600, 400, 100 x 100)
class PopoverTest : public toolkit::ElementTest {
 protected:
  void show_page(Corner anchor = Corner::TopLeft, Point trigger_at = {200, 200}) {
    show([this, anchor, trigger_at](Window& window) -> AnyElement {
      return div()
          .id("root")
          .size_full()
          .relative()
          .child(div().id("field").track_focus(field).w(px(100)).h(px(30)))
          .child(div().id("behind").absolute().left(px(600)).top(px(400)).size(px(100)).on_click(
              [this](const toolkit::ClickEvent&, Window&, App&) { ++behind; }))
          .child(div()
                     .absolute()
                     .left(px(trigger_at.x))
                     .top(px(trigger_at.y))
                     .child(Popover("pop")
                                .anchor(anchor)
                                .trigger([this](bool selected, Window&, App&) -> AnyElement {
                                  trigger_drawn_selected = selected;
                                  return div().id("face").w(px(80)).h(px(24)).child("Open");
                                })
                                .content([this](Window&, App&) -> AnyElement {
                                  return div().id("body").w(px(200)).h(px(100)).child(
                                      div().id("inside").size(px(40)).on_click(
                                          [this](const toolkit::ClickEvent&, Window&, App&) {
                                            ++inside;
                                          }));
                                })
                                .render(window, app_)));
    });
  }
  void click(Point at) { app_.simulate_click(*page_, at); }
  void click_on(const toolkit::ElementId& id) {
    Bounds b = bounds(id);
    click({b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2});
  }
  bool is_open() { return window().find_element("body") != nullptr; }

  toolkit::FocusHandle field = Window::focus_handle();
  bool trigger_drawn_selected = false;
  int behind = 0;
  int inside = 0;
};

TEST_F(PopoverTest, AClickOpensItWithTheTriggerSelectedAndTheFocusInside) {
  show_page();
  click_on("field");
  ASSERT_TRUE(window().is_focused(field));
  EXPECT_FALSE(trigger_drawn_selected);

  click_on("face");
  EXPECT_TRUE(is_open());
  EXPECT_TRUE(is_popover_open(window(), "pop"));
  EXPECT_TRUE(trigger_drawn_selected) << "the open trigger is drawn selected in the same frame";
  EXPECT_FALSE(window().is_focused(field));
  EXPECT_TRUE(window().focused().has_value()) << "the focus moved into the popover";

  click_on("inside");
  EXPECT_EQ(inside, 1);
  EXPECT_TRUE(is_open()) << "a click inside keeps it open";
}

TEST_F(PopoverTest, EscapeOrAPressOutsideClosesItAndTheFocusGoesBack) {
  show_page();
  for (std::string_view how : {"escape", "outside", "trigger"}) {
    click_on("field");
    click_on("face");
    ASSERT_TRUE(is_open()) << how;
    if (how == "escape") {
      EXPECT_TRUE(app_.simulate_keystroke(*page_, "escape"));
    } else if (how == "outside") {
      click({650, 450});
    } else {
      click_on("face");
    }
    app_.draw_windows();
    EXPECT_FALSE(is_open()) << how;
    EXPECT_FALSE(trigger_drawn_selected) << how;
    EXPECT_TRUE(window().is_focused(field)) << how;
  }
  EXPECT_EQ(behind, 0) << "the press that closed it did not reach the page under it";
  click({650, 450});
  EXPECT_EQ(behind, 1) << "with the popover closed the page takes clicks again";
}

TEST_F(PopoverTest, TabStaysInsideTheOpenPopover) {
  toolkit::FocusHandle first = Window::focus_handle();
  toolkit::FocusHandle second = Window::focus_handle();
  show([&](Window& window) -> AnyElement {
    return div()
        .id("root")
        .size_full()
        .child(div().id("field").track_focus(field).w(px(100)).h(px(30)))
        .child(Popover("form")
                   .trigger(plain_trigger([] { return AnyElement(div().id("face").size(px(30))); }))
                   .content([&](Window&, App&) -> AnyElement {
                     return div()
                         .child(div().id("first").track_focus(first).size(px(20)))
                         .child(div().id("second").track_focus(second).size(px(20)));
                   })
                   .render(window, app_));
  });
  click_on("face");
  auto holder = [&]() -> std::string {
    if (window().is_focused(first)) return "first";
    if (window().is_focused(second)) return "second";
    if (window().is_focused(field)) return "page";
    return window().focused() ? "panel" : "nothing";
  };
  EXPECT_EQ(holder(), "panel");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(app_.simulate_keystroke(*page_, "tab"));
    app_.draw_windows();
    seen.push_back(holder());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "panel", "first"}));
}

// A value component of the kind menu triggers are: it takes the open flag before it
// is drawn and shows it.
struct Chip {
  bool selected_ = false;
  Chip& selected(bool selected) {
    selected_ = selected;
    return *this;
  }
  AnyElement render(Window&, App&) && {
    return div().id(selected_ ? "chip-open" : "chip-shut").w(px(60)).h(px(24));
  }
};
static_assert(Selectable<Chip>);

TEST_F(PopoverTest, ASelectableTriggerAndTheCallersFocusAndPanelLook) {
  toolkit::FocusHandle slider = Window::focus_handle();
  show([&](Window& window) -> AnyElement {
    toolkit::StyleRefinement panel;
    panel.w(px(336)).rounded(px(12));
    return div().id("root").size_full().child(Popover("effort-panel")
                                                  .trigger(selectable_trigger(Chip{}))
                                                  .track_focus(slider)
                                                  .panel_style(panel)
                                                  .content([&](Window&, App&) -> AnyElement {
                                                    return div().id("slider").track_focus(slider).h(
                                                        px(40));
                                                  })
                                                  .render(window, app_));
  });
  ASSERT_NE(window().find_element("chip-shut"), nullptr);
  click_on("chip-shut");
  EXPECT_NE(window().find_element("chip-open"), nullptr);
  EXPECT_TRUE(window().is_focused(slider)) << "the content's own element takes the focus";
  EXPECT_FLOAT_EQ(bounds("slider").size.width, 336 - 2) << "inside the caller's 1 px border";

  EXPECT_TRUE(app_.simulate_keystroke(*page_, "escape"));
  app_.draw_windows();
  EXPECT_NE(window().find_element("chip-shut"), nullptr);
  EXPECT_FALSE(window().focused().has_value()) << "nothing had the focus before";
}

TEST_F(PopoverTest, TheAnchorCornerMeetsTheTriggerAndThePanelNeverCoversIt) {
  struct Case {
    Corner anchor;
    Point trigger_at;
    // Expected panel origin.
    float x, y;
  };
  // The panel is the 200 x 100 body plus its 1 px border.
  const float gap = OVERLAY_GAP;
  const Case cases[] = {
      {Corner::TopLeft, {200, 200}, 200, 224 + gap},
      {Corner::TopRight, {200, 200}, 280 - 202, 224 + gap},
      {Corner::BottomLeft, {200, 200}, 200, 200 - gap - 102},
      {Corner::BottomRight, {200, 200}, 280 - 202, 200 - gap - 102},
      // Where it does not fit it goes to the trigger's other side, never over it.
      {Corner::TopLeft, {700, 200}, 780 - 202, 224 + gap},
      {Corner::TopLeft, {200, 560}, 200, 560 - gap - 102},
      {Corner::BottomLeft, {200, 40}, 200, 64 + gap},
      {Corner::TopRight, {40, 200}, 40, 224 + gap},
  };
  for (const Case& c : cases) {
    show_page(c.anchor, c.trigger_at);
    click_on("face");
    ASSERT_TRUE(is_open());
    Bounds panel = bounds(overlay_content_id("pop"));
    EXPECT_FLOAT_EQ(panel.origin.x, c.x) << int(c.anchor) << " at " << c.trigger_at.x;
    EXPECT_FLOAT_EQ(panel.origin.y, c.y) << int(c.anchor) << " at " << c.trigger_at.y;
    EXPECT_TRUE(app_.simulate_keystroke(*page_, "escape"));
    app_.draw_windows();
  }
}

}  // namespace
}  // namespace widgets
