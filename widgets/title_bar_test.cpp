#include "widgets/title_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "kernel/bilingual.h"
#include "toolkit/element/element_test_support.h"

namespace widgets {
namespace {

using toolkit::Point;
using toolkit::px;
using toolkit::TestPage;
using toolkit::WindowArea;

// A 44 px title bar over an 800 × 600 window; the caller's row holds a 100 px button at
// its start and a plain label after it.
class TitleBarTest : public toolkit::ElementTest {
 protected:
  TitleBarTest() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      toolkit::Div& root = toolkit::div().flex().flex_col().size_full();
      if (bar_shown_) {
        TitleBar& bar =
            TitleBar::create("title-bar", 44)
                .child(toolkit::div()
                           .id("row")
                           .flex()
                           .items_center()
                           .size_full()
                           .child(toolkit::div().id("find").w(px(100)).h(px(30)).on_click(
                               [this](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) {
                                 ++find_clicks_;
                               }))
                           .child(toolkit::div()
                                      .id("label")
                                      .hover([](toolkit::StyleRefinement& s) {
                                        s.text_color(toolkit::rgb(0xFF0000));
                                      })
                                      .child("KESTROV")));
        if (custom_close_) {
          bar.on_close([this](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) {
            ++close_asks_;
          });
        }
        root.child(bar);
      }
      return root.child(toolkit::div().id("body").flex_1().on_click(
          [](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) {}));
    });
  }
  toolkit::HeadlessWindow& platform() { return app_.window(*page_); }
  WindowArea area(Point at) { return platform().simulate_hit_test(at); }
  Point middle(const toolkit::ElementId& id) {
    toolkit::Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }

  bool bar_shown_ = true;
  bool custom_close_ = false;
  int find_clicks_ = 0;
  int close_asks_ = 0;
};

TEST_F(TitleBarTest, TheCallersHeightAndChildWithTheControlsAtTheEnd) {
  EXPECT_EQ(bounds("title-bar"), (toolkit::Bounds{{0, 0}, {800, 44}}));
  EXPECT_EQ(bounds("row").size.height, 44);
  EXPECT_EQ(bounds("close").origin.x, 800 - TitleBar::CONTROL_WIDTH);
  EXPECT_EQ(bounds("maximize").origin.x, 800 - 2 * TitleBar::CONTROL_WIDTH);
  EXPECT_EQ(bounds("minimize").origin.x, 800 - 3 * TitleBar::CONTROL_WIDTH);
  EXPECT_EQ(bounds("close").size.height, 44);
}

TEST_F(TitleBarTest, TheWindowDragsOnlyWhereNothingElseTakesThePointer) {
  struct Case {
    const char* what;
    Point at;
    WindowArea area;
  };
  const Case cases[] = {
      {"the bar's empty part", {400, 20}, WindowArea::Drag},
      {"a label without a handler", middle("label"), WindowArea::Drag},
      {"the caller's button", middle("find"), WindowArea::Client},
      {"a window control", middle("minimize"), WindowArea::Client},
      {"the close control", middle("close"), WindowArea::Client},
      {"below the bar", {400, 200}, WindowArea::Client},
  };
  for (const Case& c : cases) EXPECT_EQ(area(c.at), c.area) << c.what;

  bar_shown_ = false;
  redraw();
  EXPECT_EQ(area({400, 20}), WindowArea::Client) << "no bar, no drag area";
  bar_shown_ = true;
  redraw();
  EXPECT_EQ(area({400, 20}), WindowArea::Drag);
}

TEST_F(TitleBarTest, ADoubleClickOnTheBarMaximisesAndRestores) {
  ASSERT_NE(window().find_element("maximize"), nullptr);
  app_.simulate_click(*page_, {400, 20}, toolkit::MouseButton::Left, 1);
  EXPECT_FALSE(platform().is_zoomed()) << "a single click does nothing";
  app_.simulate_click(*page_, {400, 20}, toolkit::MouseButton::Left, 2);
  EXPECT_TRUE(platform().is_zoomed());
  EXPECT_EQ(window().find_element("maximize"), nullptr);
  ASSERT_NE(window().find_element("restore"), nullptr) << "the control turns into restore";
  app_.simulate_click(*page_, middle("label"), toolkit::MouseButton::Left, 2);
  EXPECT_FALSE(platform().is_zoomed());
  EXPECT_NE(window().find_element("maximize"), nullptr);

  // A double click on the caller's button is the button's.
  app_.simulate_click(*page_, middle("find"), toolkit::MouseButton::Left, 2);
  EXPECT_FALSE(platform().is_zoomed());
  EXPECT_EQ(find_clicks_, 1);
}

TEST_F(TitleBarTest, TheControlsMinimiseZoomAndClose) {
  app_.simulate_click(*page_, middle("maximize"));
  EXPECT_TRUE(platform().is_zoomed());
  app_.simulate_click(*page_, middle("restore"));
  EXPECT_FALSE(platform().is_zoomed());
  app_.simulate_click(*page_, middle("minimize"));
  EXPECT_TRUE(platform().is_minimized());

  custom_close_ = true;
  redraw();
  app_.simulate_click(*page_, middle("close"));
  EXPECT_EQ(close_asks_, 1);
  EXPECT_FALSE(window().is_removed()) << "the caller decides";
  custom_close_ = false;
  redraw();
  app_.simulate_click(*page_, middle("close"));
  app_.run_until_parked();
  auto closed = page_->update(app_, [](TestPage&, toolkit::Window&, auto&) {});
  EXPECT_FALSE(closed.has_value()) << "the window closed";
}

TEST_F(TitleBarTest, TheControlsAreNamedInTheUiLanguage) {
  struct Case {
    bool english;
    const char* control;
    const char* label;
  };
  const Case cases[] = {
      {false, "minimize", "Thu nhỏ"},  {true, "minimize", "Minimize"},
      {false, "maximize", "Phóng to"}, {true, "maximize", "Maximize"},
      {false, "close", "Đóng"},        {true, "close", "Close"},
      {false, "restore", "Khôi phục"}, {true, "restore", "Restore"},
  };
  const bool saved = kestrov_kernel::UI_ENGLISH.load();
  for (const Case& c : cases) {
    kestrov_kernel::UI_ENGLISH = c.english;
    if ((std::string(c.control) == "restore") != platform().is_zoomed()) platform().zoom();
    redraw();
    app_.simulate_mouse_move(*page_, {400, 300});
    app_.simulate_mouse_move(*page_, middle(c.control));
    app_.advance_clock(toolkit::Window::TOOLTIP_DELAY);
    app_.draw_windows();
    ASSERT_NE(window().find_element("title-bar-tip"), nullptr) << c.control;
    EXPECT_EQ(element("title-bar-tip").text, c.label);
  }
  kestrov_kernel::UI_ENGLISH = saved;
}

}  // namespace
}  // namespace widgets
