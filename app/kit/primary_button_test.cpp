#include "app/kit/primary_button.h"

#include <gtest/gtest.h>

#include "app/kit/palette.h"
#include "toolkit/element/element_test_support.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

using toolkit::ElementId;
using toolkit::Hsla;
using widgets::IconName;

// The terminal's toolbar: a new-terminal button and a close button per open terminal.
class PrimaryButtonTest : public toolkit::ElementTest {
 protected:
  PrimaryButtonTest() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .flex_row()
          .items_start()
          .child(primary_button("terminal-new", IconName::Plus, "New terminal", app_))
          .child(primary_button_with("terminal-close", 0, IconName::Close, "Close", app_))
          .child(primary_button_with("terminal-close", 1, IconName::Close, "Close", app_));
    });
  }
  void hover(const ElementId& id) {
    const toolkit::Bounds b = bounds(id);
    app_.simulate_mouse_move(*page_, {b.origin.x + 14, b.origin.y + 14});
  }
  void set_mode(widgets::ThemeMode mode) {
    widgets::set_theme_mode(app_, mode);
    app_.run_until_parked();
    app_.draw_windows();
  }
  Hsla text(const ElementId& id) { return *element(id).style.text.color; }
};

TEST_F(PrimaryButtonTest, SquareWhateverTheIconAndThePointerAndOnePerRow) {
  const ElementId ids[] = {"terminal-new", {"terminal-close", 0}, {"terminal-close", 1}};
  for (const ElementId& id : ids) EXPECT_EQ(bounds(id).size, (toolkit::Size{28, 28}));
  EXPECT_NE(bounds(ids[1]).origin, bounds(ids[2]).origin);
  hover(ids[1]);
  EXPECT_EQ(bounds(ids[1]).size, (toolkit::Size{28, 28})) << "the border was there already";
  EXPECT_EQ(bounds(ids[2]).origin.x, 56);
  const auto svgs = window().display_list().all<toolkit::SvgItem>();
  ASSERT_EQ(svgs.size(), 3u);
  EXPECT_EQ(svgs[0]->bounds.size, (toolkit::Size{16, 16}));
  EXPECT_EQ(svgs[1]->path, "icons/close.svg");
}

TEST_F(PrimaryButtonTest, IconIsQuietAtRestAndFullUnderThePointerInEachMode) {
  struct Case {
    widgets::ThemeMode mode;
    std::uint32_t rest, hovered, fill, border;
  };
  for (const Case& c : {Case{widgets::ThemeMode::Light, 0x09090B, 0x09090B, 0xE4E4E7, 0xE4E4E7},
                        Case{widgets::ThemeMode::Dark, 0xD4D4D8, 0xFFFFFF, 0x27272A, 0x3F3F46}}) {
    SCOPED_TRACE(c.mode == widgets::ThemeMode::Dark ? "dark" : "light");
    set_mode(c.mode);
    app_.simulate_mouse_move(*page_, {400, 300});
    EXPECT_EQ(text("terminal-new"), rgb_to_hsla(c.rest).fade(0.78f));
    EXPECT_FALSE(element("terminal-new").style.background);
    EXPECT_TRUE(element("terminal-new").style.border_color.is_transparent());
    hover("terminal-new");
    EXPECT_EQ(text("terminal-new"), rgb_to_hsla(c.hovered));
    EXPECT_EQ(element("terminal-new").style.background->color, rgb_to_hsla(c.fill));
    EXPECT_EQ(element("terminal-new").style.border_color, rgb_to_hsla(c.border).fade(0.65f));
  }
}

TEST_F(PrimaryButtonTest, HintShowsWhenThePointerRests) {
  hover({"terminal-close", 1});
  app_.advance_clock(toolkit::Window::TOOLTIP_DELAY + std::chrono::milliseconds(10));
  app_.draw_windows();
  ASSERT_NE(window().find_element("tooltip"), nullptr);
  EXPECT_EQ(element("tooltip").text, "Close");
}

}  // namespace
}  // namespace kestrov_ide::kit
