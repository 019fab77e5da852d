#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "toolkit/element/anchored.h"
#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

class OverlayTest : public ElementTest {
 protected:
  MouseHandler logs(std::string entry) {
    return [this, entry](const MouseEvent&, Window&, App&) { log.push_back(entry); };
  }
  Log take() { return std::exchange(log, {}); }
  Log log;
};

TEST_F(OverlayTest, ATooltipOnANarrowButtonTakesItsOwnWidthAndStaysOnScreen) {
  // A 30 px icon button in a corner of the window, the pointer resting on it.
  struct Case {
    const char* name;
    Point button;
    Point pointer;
    // Where the tooltip's top edge is, for its height.
    float (*top_of)(float pointer_y, float height);
  } cases[] = {
      {"below the pointer at the top", {770, 0}, {785, 10}, [](float y, float) { return y + 20; }},
      {"above the pointer at the bottom",
       {770, 570},
       {785, 590},
       [](float y, float height) { return y - 20 - height; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.reset();
    show([&](Window&) -> AnyElement {
      return div().size_full().child(div()
                                         .id("save")
                                         .absolute()
                                         .left(px(c.button.x))
                                         .top(px(c.button.y))
                                         .w(px(30))
                                         .h(px(30))
                                         .tooltip([](Window&, App&) -> AnyElement {
                                           return div().id("tip").padding(px(4)).child(
                                               "Save the file to disk (ctrl-s)");
                                         }));
    });
    app_.simulate_mouse_move(*page_, c.pointer);
    app_.advance_clock(Window::TOOLTIP_DELAY);
    app_.draw_windows();
    const ElementRecord& shown = element("tip");
    Bounds b = shown.bounds;
    EXPECT_FLOAT_EQ(b.size.height, line_height(shown.text_style) + 8)
        << "one line, not wrapped at 30 px";
    EXPECT_GT(b.size.width, 100);
    EXPECT_LE(b.origin.x + b.size.width, 800) << "inside the window";
    EXPECT_GE(b.origin.x, 0);
    EXPECT_FLOAT_EQ(b.origin.y, c.top_of(c.pointer.y, b.size.height));
  }
}

TEST_F(OverlayTest, APopupIsLaidOutInTheWindowsRoomAndFlipsAtItsEdges) {
  struct Case {
    const char* name;
    Point owner;  // the top-left corner of the 30 x 20 owner
    Size popup;
    Point expected;  // the popup's top-left corner
  } cases[] = {
      {"below its owner", {100, 100}, {200, 100}, {100, 120}},
      {"flipped to the left at the right edge", {780, 100}, {200, 100}, {580, 120}},
      {"flipped above its owner at the bottom", {100, 560}, {200, 100}, {100, 480}},
      {"shifted inside when it fits on neither side", {450, 100}, {500, 100}, {300, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show([&](Window&) -> AnyElement {
      return div().child(div()
                             .absolute()
                             .left(px(c.owner.x))
                             .top(px(c.owner.y))
                             .w(px(30))
                             .h(px(20))
                             .child(anchored()
                                        .position({c.owner.x, c.owner.y + 20})
                                        .child(div().id("popup").child(
                                            div().w(px(c.popup.width)).h(px(c.popup.height))))));
    });
    EXPECT_EQ(bounds("popup"), (Bounds{c.expected, c.popup}));
  }

  // Wider than the window: as wide as the window, its text wrapping there.
  std::string words;
  for (int i = 0; i < 200; ++i) words += "word ";
  show([&](Window&) -> AnyElement {
    return div().w(px(30)).child(anchored().child(div().id("popup").child(words)));
  });
  EXPECT_FLOAT_EQ(bounds("popup").size.width, 800);
  EXPECT_EQ(bounds("popup").origin, (Point{0, 0}));
}

TEST_F(OverlayTest, AnOpenMenuTakesThePointerFromTheBackdropBeneathIt) {
  // A page with a button; an open menu over a full-window backdrop that closes the
  // menu on a press outside it. Neither the menu nor its padding blocks by itself.
  show([&](Window&) -> AnyElement {
    return div()
        .size_full()
        .child(div()
                   .id("page-button")
                   .w(px(100))
                   .h(px(40))
                   .hover([](StyleRefinement& s) { s.bg(rgb(0xeeeeee)); })
                   .on_mouse_down(MouseButton::Left, logs("page")))
        .child(anchored().position({0, 0}).child(
            div()
                .id("backdrop")
                .w(px(800))
                .h(px(600))
                .on_mouse_down(MouseButton::Left, logs("backdrop"))))
        .child(anchored()
                   .position({200, 100})
                   .child(div().id("menu").flex().flex_col().padding(px(10)).w(px(150)).child(
                       div().id("item").h(px(30)).on_mouse_down(MouseButton::Left, logs("item")))));
  });
  struct Case {
    const char* name;
    Point at;
    Log heard;
  } cases[] = {
      {"an item of the menu", {250, 125}, {"item"}},
      {"the menu's padding", {205, 105}, {}},
      {"outside the menu", {500, 400}, {"backdrop"}},
      {"the page under the backdrop", {50, 20}, {"backdrop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_.simulate_click(*page_, c.at);
    EXPECT_EQ(take(), c.heard);
  }
  app_.simulate_mouse_move(*page_, {50, 20});
  EXPECT_FALSE(window().pointer().hovered.contains("page-button")) << "beneath the backdrop";
}

TEST_F(OverlayTest, AnOverlaysOwnOverlayStaysBeneathTheOverlaysThatComeAfterIt) {
  // A menu whose submenu reaches under a dialog opened after the menu: the dialog covers
  // both, as it is drawn and for the pointer.
  show([&](Window&) -> AnyElement {
    return div()
        .size_full()
        .child(anchored().position({0, 0}).child(
            div()
                .id("menu")
                .w(px(100))
                .h(px(100))
                .on_mouse_down(MouseButton::Left, logs("menu"))
                .child(anchored().position({100, 0}).child(
                    div().id("submenu").w(px(100)).h(px(300)).on_mouse_down(MouseButton::Left,
                                                                            logs("submenu"))))))
        .child(anchored()
                   .position({150, 200})
                   .child(div().id("dialog").w(px(200)).h(px(200)).on_mouse_down(MouseButton::Left,
                                                                                 logs("dialog"))));
  });
  struct Case {
    const char* name;
    Point at;
    Log heard;
  } cases[] = {
      {"the menu", {50, 50}, {"menu"}},
      {"the submenu above the dialog", {120, 50}, {"submenu"}},
      {"the submenu under the dialog", {180, 250}, {"dialog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app_.simulate_click(*page_, c.at);
    EXPECT_EQ(take(), c.heard);
  }
}

}  // namespace
}  // namespace toolkit
