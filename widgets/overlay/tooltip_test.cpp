#include "widgets/overlay/tooltip.h"

#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"
#include "toolkit/input/keymap.h"
#include "widgets/overlay/keystroke_label.h"

namespace widgets {
namespace {

using toolkit::AnyElement;
using toolkit::App;
using toolkit::Bounds;
using toolkit::div;
using toolkit::Point;
using toolkit::px;
using toolkit::Window;

struct SaveFile {
  static constexpr std::string_view action_name = "tooltip_test::SaveFile";
};
toolkit::ActionRegistrar<SaveFile> register_save;

TEST(KeystrokeLabel, ReadsAsPeopleWriteKeys) {
  struct Case {
    std::string_view keys;
    std::string_view label;
  };
  const Case cases[] = {
      {"ctrl-s", "Ctrl+S"},
      {"ctrl-shift-p", "Ctrl+Shift+P"},
      {"alt-up", "Alt+↑"},
      {"escape", "Esc"},
      {"f2", "F2"},
      {"super-enter", "Super+Enter"},
      {"ctrl-alt-right", "Ctrl+Alt+→"},
      {"ctrl--", "Ctrl+-"},
  };
  for (const Case& c : cases) {
    auto keystroke = toolkit::Keystroke::parse(c.keys);
    ASSERT_TRUE(keystroke) << c.keys;
    EXPECT_EQ(keystroke_label(*keystroke), c.label) << c.keys;
  }
}

// A 30 x 20 button at `at` whose tooltip the test chooses.
class TooltipTest : public toolkit::ElementTest {
 protected:
  void show_button(toolkit::TooltipBuilder tooltip, Point at = {100, 100}) {
    show([tooltip, at](Window&) -> AnyElement {
      return div().id("root").size_full().key_context("Editor").child(
          div().id("button").absolute().left(px(at.x)).top(px(at.y)).w(px(30)).h(px(20)).tooltip(
              tooltip));
    });
  }
  // Rests the pointer on the button until its tooltip shows.
  void hover_button() {
    Bounds b = bounds("button");
    app_.simulate_mouse_move(*page_, {b.origin.x + 10, b.origin.y + 10});
    app_.advance_clock(Window::TOOLTIP_DELAY);
    app_.run_until_parked();
    app_.draw_windows();
  }
  const toolkit::ElementRecord* shown(const toolkit::ElementId& id) {
    return window().find_element(id);
  }
};

TEST_F(TooltipTest, EachLineOfTheTextStandsBelowThePrevious) {
  show_button(tooltip_text("Context & Token Info · 12%\nIn 1.2K · out 300\nCache hits 50%"));
  hover_button();
  ASSERT_NE(shown("tooltip"), nullptr);
  float last_y = -1;
  for (std::size_t line = 0; line < 3; ++line) {
    const toolkit::ElementRecord* record = shown({"tooltip-line", line});
    ASSERT_NE(record, nullptr) << line;
    EXPECT_GT(record->bounds.origin.y, last_y) << line;
    last_y = record->bounds.origin.y;
  }
  EXPECT_EQ(shown({"tooltip-line", 1})->text, "In 1.2K · out 300");
  EXPECT_EQ(shown({"tooltip-line", 3}), nullptr);
}

TEST_F(TooltipTest, ShowsTheKeystrokeTheKeymapBindsNow) {
  app_->bind_keys({toolkit::KeyBinding::of("ctrl-s", SaveFile{}, "Editor")});
  show_button(Tooltip("Save").key_binding(SaveFile{}).builder());
  hover_button();
  ASSERT_NE(shown("tooltip-keys"), nullptr);
  EXPECT_EQ(shown("tooltip")->text, "SaveCtrl+S");

  // The user's own binding is the one shown.
  app_->bind_keys({toolkit::KeyBinding::of("ctrl-alt-s", SaveFile{}, "Editor")});
  redraw();
  EXPECT_EQ(shown("tooltip-keys")->text, "Ctrl+Alt+S");

  show_button(Tooltip("Save").builder());
  hover_button();
  EXPECT_EQ(shown("tooltip-keys"), nullptr) << "not asked for";
}

TEST_F(TooltipTest, WithoutABindingOnlyTheTextShows) {
  show_button(Tooltip("Save").key_binding(SaveFile{}).builder());
  hover_button();
  ASSERT_NE(shown("tooltip"), nullptr);
  EXPECT_EQ(shown("tooltip-keys"), nullptr);
  EXPECT_EQ(shown("tooltip")->text, "Save");
}

TEST_F(TooltipTest, ABuilderDrawsItsOwnContent) {
  show_button(Tooltip([](Window&, App&) -> AnyElement {
                return div().id("gauge-lines").child("Effort · High");
              }).builder());
  hover_button();
  ASSERT_NE(shown("gauge-lines"), nullptr);
  EXPECT_EQ(shown("tooltip")->text, "Effort · High");
}

TEST_F(TooltipTest, TakesItsOwnWidthAndStaysInTheWindow) {
  const std::string text = "Workbench: changes, files, Git, terminal, preview (Ctrl+B)";
  for (Point at : {Point{100, 100}, Point{770, 580}}) {
    show_button(tooltip_text(text), at);
    hover_button();
    const toolkit::ElementRecord* tip = shown("tooltip");
    ASSERT_NE(tip, nullptr);
    Bounds line = shown({"tooltip-line", 0})->bounds;
    EXPECT_GT(tip->bounds.size.width, 100) << "wider than its 30 px button";
    EXPECT_LE(tip->bounds.size.width, Tooltip::MAX_WIDTH);
    EXPECT_LT(line.size.height, 2 * 16) << "one line at this length";
    EXPECT_GE(tip->bounds.origin.x, 0);
    EXPECT_LE(tip->bounds.origin.x + tip->bounds.size.width, 800) << at.x;
    EXPECT_LE(tip->bounds.origin.y + tip->bounds.size.height, 600) << at.y;
  }
}

}  // namespace
}  // namespace widgets
