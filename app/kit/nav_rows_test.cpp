#include "app/kit/nav_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "toolkit/scene/display_list.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::Hsla;
using toolkit::px;
using toolkit::rgba;
using widgets::IconName;
using widgets::ThemeMode;

class NavRowsTest : public testing::BuilderTest {
 protected:
  // Rows in a 200-px sidebar column.
  void draw_rows(ThemeMode mode, std::function<void(toolkit::Div&, toolkit::App&)> add) {
    draw(mode, [add](toolkit::App& app) -> toolkit::AnyElement {
      toolkit::Div& column = toolkit::div().id("side").flex().flex_col().w(px(200));
      add(column, app);
      return column;
    });
  }
  const toolkit::SvgItem& icon_in(const toolkit::Bounds& row) {
    for (const toolkit::SvgItem* icon : all<toolkit::SvgItem>())
      if (icon->bounds.origin.y >= row.origin.y &&
          icon->bounds.origin.y < row.origin.y + row.size.height)
        return *icon;
    throw std::runtime_error("no icon in the row");
  }
  void hover(const toolkit::ElementId& id) {
    const toolkit::Bounds box = bounds(id);
    app_.simulate_mouse_move(*page_, {box.origin.x + 100, box.origin.y + 16});
  }
};

TEST_F(NavRowsTest, CurrentAndOtherDestinationRowsInBothModes) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    const bool dark = mode == ThemeMode::Dark;
    draw_rows(mode, [](toolkit::Div& column, toolkit::App& app) {
      column.child(nav_item("nav-today", IconName::Sun, "Today", true, app))
          .child(nav_item("nav-tasks", IconName::Calendar, "Scheduled", false, app));
    });
    const toolkit::Bounds today = bounds("nav-today");
    const toolkit::Bounds tasks = bounds("nav-tasks");
    EXPECT_EQ(today.size, tasks.size) << "the border is on every row";
    EXPECT_EQ(today.size, (toolkit::Size{200, 32}));

    const toolkit::QuadItem& current = quad("nav-today");
    EXPECT_EQ(current.background.color, dark ? rgba(0xffffff, 0.085f) : rgb_to_hsla(0xECECEF));
    EXPECT_EQ(current.border_color, dark ? rgba(0xffffff, 0.075f) : rgba(0x000000, 0.08f));
    EXPECT_EQ(current.border_widths.left, 1);
    EXPECT_EQ(current.corner_radii.top_left, 8);
    EXPECT_EQ(element("nav-today").text_style.color, entry_color(7));
    EXPECT_EQ(element("nav-today").text_style.text.font.weight, 500);
    EXPECT_EQ(icon_in(today).color, entry_color(dark ? 16 : 17));
    EXPECT_EQ(icon_in(today).bounds.size.width, 16);
    EXPECT_EQ(icon_in(today).bounds.origin.x, today.origin.x + 1 + 10) << "border, padding";

    EXPECT_EQ(element("nav-tasks").text_style.color, entry_color(8));
    EXPECT_NE(element("nav-tasks").text_style.text.font.weight, 500);
    EXPECT_EQ(icon_in(tasks).color, entry_color(9));
    EXPECT_EQ(icon_in(tasks).path, "icons/calendar.svg");
    EXPECT_EQ(element("nav-tasks").style.cursor, toolkit::CursorStyle::PointingHand);
  }
}

TEST_F(NavRowsTest, PointerLightsOtherRowsAndLeavesTheCurrentOneAlone) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    const bool dark = mode == ThemeMode::Dark;
    draw_rows(mode, [](toolkit::Div& column, toolkit::App& app) {
      column.child(nav_item("nav-today", IconName::Sun, "Today", true, app))
          .child(nav_item("nav-tasks", IconName::Calendar, "Scheduled", false, app))
          .child(nav_text_item("session", 3, "Fix the build", true, app))
          .child(nav_text_item("session", 4, "Write the notes", false, app));
    });
    const Hsla today_fill = quad("nav-today").background.color;
    hover("nav-today");
    EXPECT_EQ(quad("nav-today").background.color, today_fill);
    EXPECT_EQ(element("nav-today").text_style.color, entry_color(7));

    hover("nav-tasks");
    EXPECT_EQ(quad("nav-tasks").background.color,
              dark ? rgba(0xffffff, 0.055f) : rgb_to_hsla(0xF4F4F5));
    EXPECT_EQ(element("nav-tasks").text_style.color, entry_color(7)) << "the label darkens";

    const toolkit::ElementId current_session("session", 3);
    const toolkit::ElementId other_session("session", 4);
    EXPECT_EQ(quad(current_session).background.color, entry_color(dark ? 33 : 6));
    hover(other_session);
    EXPECT_EQ(quad(other_session).background.color, entry_color(3));
    EXPECT_EQ(element(other_session).text_style.color, entry_color(7));
    hover(current_session);
    EXPECT_EQ(quad(current_session).background.color, entry_color(dark ? 33 : 6));
    app_.simulate_mouse_move(*page_, {500, 500});
  }
}

TEST_F(NavRowsTest, TextRowsAreKeptApartByIndexAndDrawNoBorderOrIcon) {
  draw_rows(ThemeMode::Light, [](toolkit::Div& column, toolkit::App& app) {
    column.child(nav_text_item("session", 3, "Fix the build", false, app))
        .child(nav_text_item("session", 4, "Fix the build", false, app));
  });
  const toolkit::Bounds third = bounds({"session", 3});
  const toolkit::Bounds fourth = bounds({"session", 4});
  EXPECT_EQ(fourth.origin.y, third.origin.y + 32);
  EXPECT_EQ(third.size.height, 32);
  EXPECT_TRUE(all<toolkit::SvgItem>().empty());
  for (const toolkit::QuadItem* q : all<toolkit::QuadItem>())
    EXPECT_EQ(q->border_widths.top, 0) << "a text row has no border";
  EXPECT_EQ(element({"session", 3}).text_style.color, entry_color(7));
}

TEST_F(NavRowsTest, LongLabelIsCutAndTheRowKeepsItsWidth) {
  const std::string title(120, 'w');
  draw_rows(ThemeMode::Light, [&](toolkit::Div& column, toolkit::App& app) {
    column.child(nav_item("nav-more", IconName::Ellipsis, title, false, app))
        .child(nav_text_item("session", 0, title, false, app));
  });
  for (const toolkit::ElementId& id : {toolkit::ElementId("nav-more"), {"session", 0}}) {
    SCOPED_TRACE(id.name);
    const toolkit::Bounds row = bounds(id);
    EXPECT_EQ(row.size, (toolkit::Size{200, 32}));
    for (const toolkit::GlyphRunItem* run : glyphs()) {
      if (run->glyphs.front().origin.y < row.origin.y ||
          run->glyphs.front().origin.y > row.origin.y + 32)
        continue;
      EXPECT_LE(run->glyphs.back().origin.x, row.origin.x + 200 - 10) << "cut at the padding";
    }
  }
}

TEST_F(NavRowsTest, GivenIconIsDrawnAtTheRowsSizeAndColour) {
  draw_rows(ThemeMode::Dark, [](toolkit::Div& column, toolkit::App& app) {
    toolkit::Svg& big_red =
        widgets::svg_icon("message-circle").size(px(40)).text_color(rgb_to_hsla(0xFF0000));
    column.child(nav_item_with_icon("nav-agent", big_red, "Conversation", true, app));
  });
  const toolkit::SvgItem& icon = icon_in(bounds("nav-agent"));
  EXPECT_EQ(icon.path, "icons/message-circle.svg");
  EXPECT_EQ(icon.bounds.size, (toolkit::Size{16, 16}));
  EXPECT_EQ(icon.color, entry_color(16));
  EXPECT_EQ(bounds("nav-agent").size.height, 32);
}

}  // namespace
}  // namespace kestrov_ide::kit
