#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

using Log = std::vector<std::string>;

MouseHandler logs(Log& log, std::string entry, bool stop = false) {
  return [&log, entry, stop](const MouseEvent&, Window& window, App&) {
    log.push_back(entry);
    if (stop) window.stop_propagation();
  };
}

ClickHandler logs_click(Log& log, std::string entry) {
  return [&log, entry](const ClickEvent& click, Window&, App&) {
    log.push_back(entry + " x" + std::to_string(click.click_count()));
  };
}

class PointerTest : public ElementTest {
 protected:
  // A row with a button in it and, over both, an optional overlay:
  //   row     (0, 0, 300 x 40)   clickable
  //   button  (10, 10, 60 x 20)  clickable
  //   overlay (0, 0, 300 x 40)   when shown
  void show_row(bool stop_in_button, std::optional<bool> overlay_blocks = std::nullopt) {
    show([=, this](Window&) -> AnyElement {
      Div& row =
          div()
              .id("row")
              .relative()
              .flex()
              .flex_row()
              .w(px(300))
              .h(px(40))
              .padding(px(10))
              .capture_mouse_down(MouseButton::Left, logs(log, "row capture"))
              .on_mouse_down(MouseButton::Left, logs(log, "row down"))
              .on_click(logs_click(log, "row click"))
              .child(div()
                         .id("button")
                         .w(px(60))
                         .h(px(20))
                         .capture_mouse_down(MouseButton::Left, logs(log, "button capture"))
                         .on_mouse_down(MouseButton::Left, logs(log, "button down", stop_in_button))
                         .on_mouse_down(MouseButton::Right, logs(log, "button right"))
                         .on_click(logs_click(log, "button click")));
      if (overlay_blocks) {
        Div& overlay = div().id("overlay").absolute().inset(px(0)).on_mouse_down(
            MouseButton::Left, logs(log, "overlay down"));
        if (*overlay_blocks) overlay.block_mouse();
        row.child(overlay);
      }
      return row;
    });
  }
  Log take() { return std::exchange(log, {}); }
  Log log;
};

TEST_F(PointerTest, PressesGoDownInCaptureThenUpInBubbleAndClicksFollow) {
  show_row(false);
  app_.simulate_click(*page_, {20, 15});
  EXPECT_EQ(take(), (Log{"row capture", "button capture", "button down", "row down",
                         "button click x1", "row click x1"}));
  app_.simulate_click(*page_, {200, 15}, MouseButton::Left, 2);
  EXPECT_EQ(take(), (Log{"row capture", "row down", "row click x2"}));
  app_.simulate_click(*page_, {20, 15}, MouseButton::Right);
  EXPECT_EQ(take(), (Log{"button right"})) << "no click for the right button";
}

TEST_F(PointerTest, StoppingAPressKeepsItFromTheRowAndFromTheRowsClick) {
  show_row(true);
  app_.simulate_click(*page_, {20, 15});
  EXPECT_EQ(take(), (Log{"row capture", "button capture", "button down", "button click x1"}));
}

TEST_F(PointerTest, ReleasingElsewhereIsNoClick) {
  show_row(false);
  app_.simulate_mouse(*page_, MouseEventKind::Down, {{20, 15}, MouseButton::Left, 1, {}});
  app_.simulate_mouse(*page_, MouseEventKind::Up, {{200, 15}, MouseButton::Left, 1, {}});
  EXPECT_EQ(take(),
            (Log{"row capture", "button capture", "button down", "row down", "row click x1"}));
}

TEST_F(PointerTest, ABlockingOverlayTakesThePointerFromWhatLiesBeneath) {
  struct Case {
    bool blocks;
    Log expected;
  } cases[] = {
      {true, {"overlay down"}},
      {false,
       {"row capture", "button capture", "overlay down", "button down", "row down",
        "button click x1", "row click x1"}},
  };
  for (const Case& c : cases) {
    page_.reset();
    show_row(false, c.blocks);
    app_.simulate_click(*page_, {20, 15});
    EXPECT_EQ(take(), c.expected) << (c.blocks ? "blocking" : "see-through");
  }
}

TEST_F(PointerTest, HoverAndGroupHoverStylesFollowThePointer) {
  const Hsla plain = rgb(0xffffff);
  const Hsla lit = rgb(0xeeeeee);
  show([&](Window&) -> AnyElement {
    return div()
        .flex()
        .flex_col()
        .child(div()
                   .id("card")
                   .group("card")
                   .h(px(40))
                   .bg(plain)
                   .cursor_pointer()
                   .hover([&](StyleRefinement& s) { s.bg(lit); })
                   .child(div().id("close").w(px(16)).h(px(16)).invisible().group_hover(
                       "card", [](StyleRefinement& s) { s.visible(); })))
        .child(div().id("below").h(px(40)));
  });
  auto& platform_window = app_.window(*page_);
  auto look = [&] {
    return std::pair{element("card").style.background->color, element("close").style.visible};
  };
  EXPECT_EQ(look(), std::pair(plain, false));

  app_.simulate_mouse_move(*page_, {100, 20});
  EXPECT_EQ(look(), std::pair(lit, true));
  EXPECT_EQ(platform_window.cursor(), CursorStyle::PointingHand);
  std::size_t frames = window().frames_drawn();
  app_.simulate_mouse_move(*page_, {120, 25});
  EXPECT_EQ(window().frames_drawn(), frames) << "still over the same elements: no new frame";

  app_.simulate_mouse_move(*page_, {100, 60});
  EXPECT_EQ(look(), std::pair(plain, false));
  EXPECT_EQ(platform_window.cursor(), CursorStyle::Arrow);
}

TEST_F(PointerTest, ThePressedLookLastsWhileTheLeftButtonIsHeldDownOnTheElement) {
  const Hsla plain = rgb(0xffffff);
  const Hsla pressed = rgb(0xcccccc);
  show([&](Window&) -> AnyElement {
    return div()
        .flex()
        .flex_col()
        .child(div()
                   .id("button")
                   .h(px(40))
                   .bg(plain)
                   .active([&](StyleRefinement& s) { s.bg(pressed); })
                   .on_click(logs_click(log, "click")))
        .child(div().id("below").h(px(40)));
  });
  auto look = [&] { return element("button").style.background->color; };
  auto press = [&](MouseEventKind kind, Point at, MouseButton button) {
    app_.simulate_mouse(*page_, kind, MouseEvent{at, button, 1, {}});
  };
  press(MouseEventKind::Down, {10, 10}, MouseButton::Right);
  EXPECT_EQ(look(), plain) << "only the left button presses";
  press(MouseEventKind::Up, {10, 10}, MouseButton::Right);

  press(MouseEventKind::Down, {10, 10}, MouseButton::Left);
  EXPECT_EQ(look(), pressed);
  app_.simulate_mouse_move(*page_, {10, 60});
  EXPECT_EQ(look(), pressed) << "held while the pointer wanders off";
  press(MouseEventKind::Up, {10, 60}, MouseButton::Left);
  EXPECT_EQ(look(), plain);
  EXPECT_EQ(take(), Log{}) << "released elsewhere: no click";

  press(MouseEventKind::Down, {10, 60}, MouseButton::Left);
  EXPECT_EQ(look(), plain) << "a press on another element";
}

TEST_F(PointerTest, AClippedChildTakesThePointerOnlyWhereItShows) {
  show([&](Window&) -> AnyElement {
    return div().flex().flex_row().w(px(100)).h(px(30)).overflow_hidden().child(
        div().id("wide").w(px(300)).h(px(30)).flex_none().on_mouse_down(MouseButton::Left,
                                                                        logs(log, "wide down")));
  });
  app_.simulate_click(*page_, {50, 10});
  app_.simulate_click(*page_, {150, 10});
  EXPECT_EQ(take(), (Log{"wide down"}));
}

TEST_F(PointerTest, AnchoredMenusDrawAboveEverythingAndStayInsideTheWindow) {
  struct Case {
    const char* name;
    Point position;
    Corner anchor;
    Point expected;  // the menu's top-left corner (the menu is 100 x 50, the window 800 x 600)
  } cases[] = {
      {"placed as asked", {300, 100}, Corner::TopLeft, {300, 100}},
      {"hangs from its top-right corner", {300, 100}, Corner::TopRight, {200, 100}},
      {"flipped to the left of the point near the right edge",
       {780, 100},
       Corner::TopLeft,
       {680, 100}},
      {"flipped above the point near the bottom", {300, 580}, Corner::TopLeft, {300, 530}},
      {"flipped right near the left edge, moved down into the window",
       {40, -20},
       Corner::TopRight,
       {40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    page_.reset();
    Window& window = show([&](Window&) -> AnyElement {
      return div()
          .flex()
          .flex_col()
          .child(div().id("trigger").h(px(20)).child(
              anchored()
                  .position(c.position)
                  .anchor(c.anchor)
                  .child(div()
                             .id("menu")
                             .w(px(100))
                             .h(px(50))
                             .bg(rgb(0x222222))
                             .on_mouse_down(MouseButton::Left, logs(log, "menu")))))
          .child(div()
                     .id("page")
                     .h(px(580))
                     .bg(rgb(0xffffff))
                     .on_mouse_down(MouseButton::Left, logs(log, "page")));
    });
    EXPECT_EQ(bounds("menu").origin, c.expected);
    EXPECT_FLOAT_EQ(bounds("page").origin.y, 20) << "the menu takes no room where it is";
    auto quads = window.display_list().all<QuadItem>();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[1]->background.color, rgb(0x222222)) << "painted after the page";
    app_.simulate_click(*page_, {c.expected.x + 50, c.expected.y + 25});
    EXPECT_EQ(take().front(), "menu");
  }
}

TEST_F(PointerTest, ATooltipShowsAfterThePointerRestsAndGoesWhenItLeaves) {
  using namespace std::chrono_literals;
  show([](Window&) -> AnyElement {
    return div()
        .flex()
        .flex_col()
        .child(div().id("save").h(px(30)).tooltip([](Window&, App&) -> AnyElement {
          return div().id("tip").padding(px(4)).child("Save (ctrl-s)");
        }))
        .child(div().id("other").h(px(30)));
  });
  app_.simulate_mouse_move(*page_, {100, 10});
  app_.advance_clock(Window::TOOLTIP_DELAY - 100ms);
  app_.simulate_mouse_move(*page_, {110, 12});
  app_.advance_clock(90ms);
  app_.draw_windows();
  EXPECT_EQ(window().find_element("tip"), nullptr) << "not yet";
  app_.advance_clock(20ms);
  app_.draw_windows();
  ASSERT_NE(window().find_element("tip"), nullptr);
  EXPECT_EQ(element("tip").text, "Save (ctrl-s)");
  EXPECT_EQ(bounds("tip").origin, (Point{110, 32})) << "below where the pointer rested";

  app_.simulate_mouse_move(*page_, {100, 45});
  EXPECT_EQ(window().find_element("tip"), nullptr);
  app_.advance_clock(Window::TOOLTIP_DELAY * 2);
  app_.draw_windows();
  EXPECT_EQ(window().find_element("tip"), nullptr) << "the other row has no tooltip";
}

struct DraggedFile {
  std::string path;
};

TEST_F(PointerTest, ADraggedValueShowsItsPreviewAndDropsOnTargetsOfItsType) {
  const Hsla plain = rgb(0xffffff);
  const Hsla tinted = rgb(0xddeeff);
  show([&](Window&) -> AnyElement {
    return div()
        .flex()
        .flex_col()
        .child(div()
                   .id("file")
                   .h(px(30))
                   .on_click(logs_click(log, "file click"))
                   .on_drag(DraggedFile{"src/main.cpp"},
                            [](const DraggedFile& file, Window&, App&) -> AnyElement {
                              return div().id("preview").child(file.path);
                            }))
        .child(div()
                   .id("chat")
                   .h(px(100))
                   .bg(plain)
                   .drag_over<DraggedFile>([&](StyleRefinement& s) { s.bg(tinted); })
                   .on_drop<DraggedFile>([&](const DraggedFile& file, Window&, App&) {
                     log.push_back("chat got " + file.path);
                   }))
        .child(div().id("trash").h(px(100)).on_drop<int>(
            [&](const int&, Window&, App&) { log.push_back("trash got a number"); }));
  });
  auto drag_to = [&](Point from, Point to) {
    app_.simulate_mouse(*page_, MouseEventKind::Down, {from, MouseButton::Left, 1, {}});
    app_.simulate_mouse(*page_, MouseEventKind::Move, {{from.x + 1, from.y}, std::nullopt, 0, {}});
    EXPECT_EQ(window().find_element("preview"), nullptr) << "not a drag yet";
    app_.simulate_mouse(*page_, MouseEventKind::Move, {to, std::nullopt, 0, {}});
  };

  drag_to({10, 10}, {50, 80});
  EXPECT_EQ(element("preview").text, "src/main.cpp");
  EXPECT_EQ(bounds("preview").origin, (Point{50, 80}));
  EXPECT_EQ(element("chat").style.background->color, tinted);
  app_.simulate_mouse(*page_, MouseEventKind::Up, {{50, 80}, MouseButton::Left, 1, {}});
  EXPECT_EQ(window().find_element("preview"), nullptr);
  EXPECT_EQ(element("chat").style.background->color, plain);
  EXPECT_EQ(take(), (Log{"chat got src/main.cpp"})) << "a drag is no click";

  drag_to({10, 10}, {50, 180});
  EXPECT_EQ(element("chat").style.background->color, plain);
  app_.simulate_mouse(*page_, MouseEventKind::Up, {{50, 180}, MouseButton::Left, 1, {}});
  EXPECT_EQ(take(), Log{}) << "the trash takes numbers only";

  app_.simulate_click(*page_, {10, 10});
  EXPECT_EQ(take(), (Log{"file click x1"}));
}

TEST_F(PointerTest, FilesFromAnotherProgramGoToTheTopmostTargetForThem) {
  show([&](Window&) -> AnyElement {
    return div()
        .id("tree")
        .flex()
        .flex_col()
        .h(px(200))
        .on_drop<ExternalPaths>([&](const ExternalPaths& files, Window&, App&) {
          log.push_back("tree got " + std::to_string(files.paths.size()));
        })
        .child(div().id("folder").h(px(40)).on_drop<ExternalPaths>(
            [&](const ExternalPaths& files, Window&, App&) {
              log.push_back("folder got " + files.paths.front());
            }));
  });
  auto& platform_window = app_.window(*page_);
  platform_window.simulate_file_drop({"/tmp/a.png", "/tmp/b.png"}, {10, 20});
  platform_window.simulate_file_drop({"/tmp/a.png", "/tmp/b.png"}, {10, 120});
  platform_window.simulate_file_drop({"/tmp/c.png"}, {10, 320});
  EXPECT_EQ(take(), (Log{"folder got /tmp/a.png", "tree got 2"}));
}

}  // namespace
}  // namespace toolkit
