#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "toolkit/element/element_test_support.h"
#include "widgets/menu/dropdown_menu.h"
#include "widgets/menu/menu_view.h"
#include "widgets/menu/popup_menu.h"
#include "widgets/overlay/overlay_layer.h"
#include "widgets/overlay/popover.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Bounds;
using toolkit::div;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

// "A" for an item labelled A, "-" for a separator.
std::string shape(const PopupMenu& menu) {
  std::string out;
  for (const MenuItem& entry : menu.entries()) out += entry.is_separator() ? "-" : entry.label();
  return out;
}

TEST(PopupMenu, SeparatorsStandOnlyBetweenEntries) {
  struct Case {
    std::string given;
    std::string shown;
  };
  const Case cases[] = {
      {"-A-B", "A-B"}, {"A--B", "A-B"}, {"A-B-", "A-B"}, {"A-B--", "A-B"},
      {"---", ""},     {"", ""},        {"AB", "AB"},    {"-A--B-C-", "A-B-C"},
  };
  for (const Case& c : cases) {
    PopupMenu menu;
    for (char part : c.given) {
      if (part == '-') {
        menu.separator();
      } else {
        menu.item(MenuItem(std::string(1, part)));
      }
    }
    EXPECT_EQ(shape(menu), c.shown) << c.given;
    EXPECT_EQ(menu.is_empty(), c.shown.empty()) << c.given;
  }
  PopupMenu only_separators;
  only_separators.separator().separator();
  EXPECT_TRUE(MenuItem("Move to").submenu(only_separators).is_disabled())
      << "an entry whose submenu is empty cannot be chosen";
  EXPECT_FALSE(MenuItem("Move to").submenu(PopupMenu().item(MenuItem("A"))).is_disabled());

  PopupMenu through_item;
  through_item.item(MenuItem::separator()).item(MenuItem("A")).item(MenuItem::separator());
  EXPECT_EQ(shape(through_item), "A") << "a separator passed as an item follows the same rule";
}

// A page with a focusable field, a clickable patch, a dropdown whose trigger stands at
// (100, 100), and an area at the bottom with a context menu.
//   field (0, 0, 100 x 30)   behind (600, 400, 100 x 100)   area (0, 500, 400 x 100)
// The dropdown's menu: Pin ✓ | Split (disabled) | — | Close [Ctrl+W] | custom row.
class MenuTest : public toolkit::ElementTest {
 protected:
  void show_page() {
    show([this](Window& window) -> AnyElement {
      MenuBuilder build = [this](PopupMenu menu, Window&, App&) {
        ++built;
        if (only_separators) return menu.separator().separator();
        auto log_as = [this](std::string name) {
          return [this, name](Window& w, App&) {
            chosen.push_back(name);
            focus_in_menu_when_run = !w.is_focused(field);
          };
        };
        return menu.item(MenuItem("Pin").icon("icons/pin.svg").checked().on_click(log_as("pin")))
            .item(MenuItem("Split").disabled().on_click(log_as("split")))
            .separator()
            .item(MenuItem("Close").key_hint("Ctrl+W").on_click(log_as("close")))
            .item(MenuItem::custom([](Window&, App&) -> AnyElement {
                    return div().id("custom-row").child("Custom");
                  }).on_click(log_as("custom")));
      };
      return div()
          .id("root")
          .size_full()
          .relative()
          .child(div().id("field").track_focus(field).w(px(100)).h(px(30)))
          .child(div().id("behind").absolute().left(px(600)).top(px(400)).size(px(100)).on_click(
              [this](const toolkit::ClickEvent&, Window&, App&) { ++behind; }))
          .child(div().absolute().left(px(100)).top(px(100)).child(
              DropdownMenu("tabs")
                  .trigger([this](bool selected, Window&, App&) -> AnyElement {
                    trigger_selected = selected;
                    return div().id("face").w(px(80)).h(px(24)).child("More");
                  })
                  .menu(build)
                  .render(window, app_)))
          .child(div().absolute().left(px(0)).top(px(500)).child(
              ContextMenu("area")
                  .trigger([this](bool selected, Window&, App&) -> AnyElement {
                    area_selected = selected;
                    return div().id("area-face").w(px(400)).h(px(100));
                  })
                  .menu(build)
                  .render(window, app_)));
    });
  }
  void click(Point at, toolkit::MouseButton button = toolkit::MouseButton::Left) {
    app_.simulate_click(*page_, at, button);
  }
  Point centre(const toolkit::ElementId& id) {
    Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  void press(std::string_view keys) {
    app_.simulate_keystroke(*page_, keys);
    app_.draw_windows();
  }
  // The menu row the keys point at, by its index, or -1.
  int lit() {
    auto menu = menu_state(window(), "tabs");
    return menu->highlighted ? static_cast<int>(*menu->highlighted) : -1;
  }
  bool row_shown(std::size_t index) {
    return window().find_element(menu_item_id("tabs", index)) != nullptr;
  }

  toolkit::FocusHandle field = Window::focus_handle();
  bool only_separators = false;
  bool trigger_selected = false;
  bool area_selected = false;
  bool focus_in_menu_when_run = false;
  int built = 0;
  int behind = 0;
  std::vector<std::string> chosen;
};

TEST_F(MenuTest, ADropdownOpensOnClickBuiltAfreshWithItsTriggerSelected) {
  show_page();
  click(centre("face"));
  EXPECT_TRUE(trigger_selected);
  EXPECT_TRUE(element("tabs").accessibility.selected) << "the trigger's element is selected";
  EXPECT_TRUE(is_popover_open(window(), "tabs"));
  EXPECT_EQ(built, 1);
  for (std::size_t row : {0u, 1u, 3u, 4u}) EXPECT_TRUE(row_shown(row)) << row;
  EXPECT_FALSE(row_shown(2)) << "the separator is not a row";
  EXPECT_NE(window().find_element({"tabs-check", 0}), nullptr) << "Pin is checked";
  EXPECT_EQ(element(menu_item_id("tabs", 3)).text, "CloseCtrl+W");
  EXPECT_NE(window().find_element("custom-row"), nullptr);
  Bounds menu = bounds(overlay_content_id("tabs"));
  EXPECT_FLOAT_EQ(menu.origin.y, 124 + OVERLAY_GAP) << "it hangs below its trigger";

  click(centre("face"));
  EXPECT_FALSE(trigger_selected) << "a second click closes it";
  EXPECT_FALSE(element("tabs").accessibility.selected);
  click(centre("face"));
  EXPECT_EQ(built, 2) << "each opening builds the menu again";
}

TEST_F(MenuTest, ArrowsSkipDisabledEntriesAndSeparatorsAndWrapAround) {
  show_page();
  click(centre("face"));
  std::vector<int> seen;
  for (std::string_view key : {"down", "down", "down", "down", "up", "up"}) {
    press(key);
    seen.push_back(lit());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 3, 4, 0, 4, 3}));
  press("enter");
  EXPECT_EQ(chosen, std::vector<std::string>{"close"});
  EXPECT_FALSE(is_popover_open(window(), "tabs")) << "choosing closes the menu";
  EXPECT_FALSE(trigger_selected);
}

// A long menu of names to jump through with Home, End and typed letters:
//   0 Draft (disabled)  1 main  2 master  3 develop  4 —  5 docs  6 Đính kèm file
//   7 Go back  8 Go forward  9 custom row  10 Zebra (disabled)
class MenuTypingTest : public MenuTest {
 protected:
  void open_names() {
    show([this](Window& window) -> AnyElement {
      return DropdownMenu("names")
          .trigger([](bool, Window&, App&) -> AnyElement {
            return div().id("names-face").w(px(80)).h(px(24));
          })
          .menu([](PopupMenu menu, Window&, App&) {
            return menu.item(MenuItem("Draft").disabled())
                .item(MenuItem("main"))
                .item(MenuItem("master"))
                .item(MenuItem("develop"))
                .separator()
                .item(MenuItem("docs"))
                .item(MenuItem("Đính kèm file"))
                .item(MenuItem("Go back"))
                .item(MenuItem("Go forward"))
                .item(MenuItem::custom([](Window&, App&) -> AnyElement { return div(); }))
                .item(MenuItem("Zebra").disabled());
          })
          .render(window, app_);
    });
    click(centre("names-face"));
    ASSERT_TRUE(is_popover_open(window(), "names"));
  }
  int names_lit() {
    auto menu = menu_state(window(), "names");
    return menu->highlighted ? static_cast<int>(*menu->highlighted) : -1;
  }
};

TEST_F(MenuTypingTest, HomeAndEndGoToTheFirstAndLastEntryThatCanBeChosen) {
  open_names();
  press("end");
  EXPECT_EQ(names_lit(), 9) << "the custom row, not the disabled Zebra";
  press("home");
  EXPECT_EQ(names_lit(), 1) << "main, not the disabled Draft";
  press("up");
  EXPECT_EQ(names_lit(), 9) << "the arrows still wrap from Home's entry";
}

TEST_F(MenuTypingTest, TypedLettersJumpToTheNextEntryWhoseLabelStartsWithThem) {
  struct Case {
    std::vector<std::string_view> keys;
    std::vector<int> lit;  // after each key
  };
  const Case cases[] = {
      // One letter again and again steps through its entries, around the end, past the
      // disabled Draft.
      {{"m", "m", "m"}, {1, 2, 1}},
      {{"d", "d", "d", "d"}, {3, 5, 6, 3}},
      // A word stays on the lit entry while it still matches.
      {{"m", "a", "s"}, {1, 1, 2}},
      // Case and diacritics do not count.
      {{"shift-d", "i", "n"}, {3, 6, 6}},
      // A space belongs to the word being typed.
      {{"g", "o", "space", "f"}, {7, 7, 7, 8}},
      // Nothing matches: the lit entry stays.
      {{"m", "z"}, {1, 1}},
      {{"x"}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    open_names();
    std::vector<int> seen;
    for (std::string_view key : c.keys) {
      press(key);
      seen.push_back(names_lit());
    }
    EXPECT_EQ(seen, c.lit);
    EXPECT_TRUE(is_popover_open(window(), "names")) << "typing does not choose";
    press("escape");
  }
}

TEST_F(MenuTypingTest, APauseStartsANewWord) {
  open_names();
  press("d");
  app_.advance_clock(std::chrono::milliseconds(500));
  press("m");
  EXPECT_EQ(names_lit(), 3) << "\"dm\" matches nothing";

  app_.advance_clock(TypeAhead::RESET_AFTER + std::chrono::milliseconds(1));
  press("m");
  EXPECT_EQ(names_lit(), 1) << "after a pause \"m\" is a word of its own";
  app_.advance_clock(TypeAhead::RESET_AFTER + std::chrono::milliseconds(1));
  press("space");
  EXPECT_EQ(names_lit(), 1) << "a space opens no word";
  press("enter");
  EXPECT_FALSE(is_popover_open(window(), "names")) << "Enter chooses the entry typed to";
}

// A dropdown whose trigger stands at `at`, with a submenu two levels deep:
//   0 Open | 1 Move to ▸ (0 Left pane | 1 Right pane | 2 More ▸ (0 New window)) | 2 Close
class SubmenuTest : public toolkit::ElementTest {
 protected:
  void open_at(Point at) {
    show([this, at](Window& window) -> AnyElement {
      auto run = [this](std::string name) {
        return [this, name](Window&, App&) { chosen.push_back(name); };
      };
      return div().size_full().relative().child(div().absolute().left(px(at.x)).top(px(at.y)).child(
          DropdownMenu("file")
              .trigger([](bool, Window&, App&) -> AnyElement {
                return div().id("file-face").w(px(60)).h(px(24));
              })
              .menu([run](PopupMenu menu, Window&, App&) {
                PopupMenu more;
                more.item(MenuItem("New window").on_click(run("new window")));
                PopupMenu move;
                move.item(MenuItem("Left pane").on_click(run("left")))
                    .item(MenuItem("Right pane").on_click(run("right")))
                    .item(MenuItem("More").submenu(more));
                return menu.item(MenuItem("Open").on_click(run("open")))
                    .item(MenuItem("Move to").submenu(move))
                    .item(MenuItem("Close").on_click(run("close")));
              })
              .render(window, app_)));
    });
    app_.simulate_click(*page_, centre("file-face"));
    ASSERT_TRUE(is_popover_open(window(), "file"));
  }
  Point centre(const toolkit::ElementId& id) {
    Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  void press(std::string_view keys) {
    app_.simulate_keystroke(*page_, keys);
    app_.draw_windows();
  }
  void hover(const toolkit::ElementId& id) { app_.simulate_mouse_move(*page_, centre(id)); }
  // The lit row of the menu, of its submenu and of that one's submenu ("-" for none,
  // "x" where the menu is not open): "1 0 x".
  std::string lit() {
    std::string out;
    std::shared_ptr<MenuState> menu = menu_state(window(), "file");
    for (int level = 0; level < 3; ++level) {
      if (!out.empty()) out += ' ';
      if (!menu) {
        out += 'x';
        continue;
      }
      out += menu->highlighted ? std::to_string(*menu->highlighted) : "-";
      menu = menu->submenu;
    }
    return out;
  }
  static toolkit::ElementId sub_row(std::size_t index) {
    return menu_item_id(menu_submenu_id("file", 1), index);
  }
  static toolkit::ElementId sub_sub_row(std::size_t index) {
    return menu_item_id(menu_submenu_id(menu_submenu_id("file", 1), 2), index);
  }
  bool shown(const toolkit::ElementId& id) { return window().find_element(id) != nullptr; }

  std::vector<std::string> chosen;
};

TEST_F(SubmenuTest, RightOpensASubmenuWithItsFirstEntryLitAndTheKeysGoThere) {
  open_at({100, 100});
  std::vector<std::string> seen;
  for (std::string_view key :
       {"down", "down", "right", "down", "down", "right", "left", "escape", "enter", "down"}) {
    press(key);
    seen.push_back(lit());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0 x x", "1 x x",
                                            "1 0 x",  // Right opens Move to, Left pane lit
                                            "1 1 x", "1 2 x",
                                            "1 2 0",  // a submenu of the submenu
                                            "1 2 x",  // Left closes the innermost only
                                            "1 x x",  // and Escape the next
                                            "1 0 x",  // Enter opens too
                                            "1 1 x"}));
  EXPECT_TRUE(shown(sub_row(1)));
  EXPECT_FALSE(shown(sub_sub_row(0)));
  press("enter");
  EXPECT_EQ(chosen, std::vector<std::string>{"right"});
  EXPECT_FALSE(is_popover_open(window(), "file")) << "choosing in a submenu closes the menu";
}

TEST_F(SubmenuTest, EscapeOutsideASubmenuClosesTheMenuAndRightElsewhereDoesNothing) {
  open_at({100, 100});
  press("down");
  press("right");
  EXPECT_EQ(lit(), "0 x x") << "Open has no submenu";
  press("escape");
  EXPECT_FALSE(is_popover_open(window(), "file"));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(SubmenuTest, RestingOnARowOpensItsSubmenuBesideItAndMovingOnClosesIt) {
  open_at({100, 100});
  hover(menu_item_id("file", 1));
  ASSERT_TRUE(shown(sub_row(0))) << "the pointer on Move to opens its submenu";
  EXPECT_EQ(lit(), "1 - x") << "the keys stay with the menu until a submenu row is lit";
  const Bounds parent = bounds(overlay_content_id("file"));
  const Bounds row = bounds(menu_item_id("file", 1));
  const Bounds first = bounds(sub_row(0));
  EXPECT_GT(first.origin.x, parent.origin.x + parent.size.width) << "right of the menu";
  EXPECT_FLOAT_EQ(first.origin.y, row.origin.y) << "its first row level with Move to";

  press("down");
  EXPECT_EQ(lit(), "2 x x") << "the keys move on and the submenu closes";
  EXPECT_FALSE(shown(sub_row(0)));

  hover(menu_item_id("file", 1));
  hover(sub_row(2));
  ASSERT_TRUE(shown(sub_sub_row(0)));
  EXPECT_EQ(lit(), "1 2 -");
  hover(sub_row(0));
  EXPECT_EQ(lit(), "1 0 x") << "another row of the submenu closes the one below";
  hover(menu_item_id("file", 0));
  EXPECT_EQ(lit(), "0 x x");

  hover(menu_item_id("file", 1));
  app_.simulate_click(*page_, centre(sub_row(2)));
  EXPECT_EQ(lit(), "1 2 0") << "a click on a submenu's entry opens it";
  app_.simulate_click(*page_, centre(sub_sub_row(0)));
  EXPECT_EQ(chosen, std::vector<std::string>{"new window"});
  EXPECT_FALSE(is_popover_open(window(), "file"));
}

TEST_F(SubmenuTest, ASubmenuWithoutRoomOnTheRightOpensOnTheLeftInsideTheWindow) {
  open_at({720, 500});  // 800 × 600 window: the menu itself is pushed in from the edges
  press("down");
  press("down");
  press("right");
  ASSERT_TRUE(shown(sub_row(0)));
  const Bounds parent = bounds(overlay_content_id("file"));
  const Bounds first = bounds(sub_row(0));
  const Bounds last = bounds(sub_row(2));
  EXPECT_LT(first.origin.x + first.size.width, parent.origin.x) << "left of the menu";
  EXPECT_GE(first.origin.x, 0);
  EXPECT_LE(last.origin.y + last.size.height, 600) << "inside the window";

  press("up");  // More, at the submenu's end
  press("right");
  ASSERT_TRUE(shown(sub_sub_row(0)));
  const Bounds innermost = bounds(sub_sub_row(0));
  EXPECT_LT(innermost.origin.x + innermost.size.width, first.origin.x) << "further left";
}

TEST_F(MenuTest, AClickRunsTheEntryAfterTheMenuClosedAndTheFocusWentBack) {
  show_page();
  click(centre("field"));
  click(centre("face"));
  ASSERT_FALSE(window().is_focused(field)) << "the open menu holds the focus";

  click(centre(menu_item_id("tabs", 1)));
  EXPECT_TRUE(chosen.empty()) << "a disabled entry does nothing";
  EXPECT_TRUE(is_popover_open(window(), "tabs"));

  click(centre(menu_item_id("tabs", 4)));
  EXPECT_EQ(chosen, std::vector<std::string>{"custom"});
  EXPECT_FALSE(focus_in_menu_when_run) << "the handler runs after the focus went back";
  EXPECT_TRUE(window().is_focused(field));
  EXPECT_FALSE(is_popover_open(window(), "tabs"));
}

TEST_F(MenuTest, EscapeAndPressesOutsideCloseWithoutReachingThePage) {
  show_page();
  click(centre("field"));
  click(centre("face"));
  press("escape");
  EXPECT_FALSE(is_popover_open(window(), "tabs"));
  EXPECT_TRUE(window().is_focused(field));

  click(centre("face"));
  click({650, 450});
  EXPECT_FALSE(is_popover_open(window(), "tabs"));
  EXPECT_EQ(behind, 0);
  EXPECT_TRUE(chosen.empty());
}

TEST_F(MenuTest, AHandlerElsewhereClosesAnOpenMenuByItsId) {
  show_page();
  click(centre("field"));
  click(centre("face"));
  ASSERT_TRUE(is_popover_open(window(), "tabs"));
  close_popover(window(), "tabs");
  close_popover(window(), "area");  // not open: nothing happens
  app_.draw_windows();
  EXPECT_FALSE(is_popover_open(window(), "tabs"));
  EXPECT_FALSE(trigger_selected);
  EXPECT_TRUE(window().is_focused(field));
}

TEST_F(MenuTest, AContextMenuOpensAtThePointerOnARightPress) {
  show_page();
  click({50, 520});
  EXPECT_FALSE(is_popover_open(window(), "area")) << "a left click opens nothing";
  click({150, 520}, toolkit::MouseButton::Right);
  ASSERT_TRUE(is_popover_open(window(), "area"));
  EXPECT_TRUE(area_selected);
  Bounds menu = bounds(overlay_content_id("area"));
  EXPECT_FLOAT_EQ(menu.origin.x, 150);
  EXPECT_LE(menu.origin.y + menu.size.height, 600) << "flipped up to stay in the window";

  click(centre(menu_item_id("area", 0)));
  EXPECT_EQ(chosen, std::vector<std::string>{"pin"});
  EXPECT_FALSE(area_selected);
}

TEST_F(MenuTest, ARowTriggerSpansItsColumnAsItWouldUnwrapped) {
  show([this](Window& window) -> AnyElement {
    return div().id("side").flex().flex_col().w(px(300)).child(
        DropdownMenu("nav")
            .trigger(plain_trigger(
                [] { return AnyElement(div().id("nav-row").flex().flex_row().h(px(28))); }))
            .menu([](PopupMenu menu, Window&, App&) { return menu.item(MenuItem("Settings")); })
            .render(window, app_));
  });
  EXPECT_FLOAT_EQ(bounds("nav-row").size.width, 300);
}

TEST_F(MenuTest, AMenuOfOnlySeparatorsDoesNotOpen) {
  only_separators = true;
  show_page();
  click(centre("face"));
  click({150, 520}, toolkit::MouseButton::Right);
  EXPECT_EQ(built, 2);
  EXPECT_FALSE(is_popover_open(window(), "tabs"));
  EXPECT_FALSE(is_popover_open(window(), "area"));
  EXPECT_FALSE(trigger_selected);
}

}  // namespace
}  // namespace widgets
