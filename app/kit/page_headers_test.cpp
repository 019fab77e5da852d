#include "app/kit/page_headers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "app/kit/tone.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::px;
using widgets::IconName;
using widgets::ThemeMode;

constexpr std::string_view RACE =
    "The same request runs on two cores or two models, each in its own git worktree from "
    "the current commit. Pick the winner to bring its changes into the project.";

class PageHeadersTest : public testing::BuilderTest {
 protected:
  // The lines of text painted at `size`: baseline to [left, right] of their glyphs.
  std::map<float, std::pair<float, float>> lines(float size) {
    std::map<float, std::pair<float, float>> out;
    for (const toolkit::GlyphRunItem* run : glyphs()) {
      if (run->font_size != size) continue;
      for (const toolkit::Glyph& glyph : run->glyphs) {
        auto [it, fresh] = out.try_emplace(glyph.origin.y, glyph.origin.x, glyph.origin.x);
        it->second.first = std::min(it->second.first, glyph.origin.x);
        it->second.second = std::max(it->second.second, glyph.origin.x);
      }
    }
    return out;
  }
  toolkit::Hsla colour_at(float size) {
    for (const toolkit::GlyphRunItem* run : glyphs())
      if (run->font_size == size) return run->color;
    throw std::runtime_error("no text of that size");
  }
};

TEST_F(PageHeadersTest, PageTitleAddsTheDescriptionFourPixelsBelowOnlyWhenGiven) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .flex_col()
          .items_start()
          .child(page_title("Settings", std::nullopt, app).id("bare"))
          .child(page_title("Race", "Pick the winner.", app).id("described"))
          .child(toolkit::div().id("title-only").text_size(px(22)).font_weight(600).child("Race"))
          .child(toolkit::div().id("line-only").text_size(px(14)).child("Pick the winner."));
    });
    const float title = bounds("title-only").size.height;
    EXPECT_EQ(bounds("bare").size.height, title) << "one child: the gap plays no part";
    EXPECT_EQ(bounds("described").size.height, title + 4 + bounds("line-only").size.height);
    EXPECT_EQ(colour_at(22), entry_color(7));
    EXPECT_EQ(colour_at(14), entry_color(8));
  }
}

TEST_F(PageHeadersTest, PageHeaderKeepsTheActionsWidthAndWrapsALongTitle) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return page_header("The core's MCP servers, skills, plugins and hooks", std::nullopt,
                       toolkit::div().id("action").w(px(90)).h(px(28)), app)
        .id("header")
        .w(px(260));
  });
  const toolkit::Bounds header = bounds("header");
  const toolkit::Bounds action = bounds("action");
  EXPECT_EQ(action.size.width, 90);
  EXPECT_EQ(action.origin.x + 90, header.origin.x + 260) << "at the right end of the row";
  const auto title = lines(22);
  EXPECT_GT(title.size(), 1u);
  for (const auto& [baseline, span] : title) EXPECT_LT(span.second, action.origin.x - 8);
  EXPECT_TRUE(lines(14).empty());
}

TEST_F(PageHeadersTest, PageHeaderDescriptionSitsUnderTheWholeRow) {
  draw(ThemeMode::Dark, [](toolkit::App& app) -> toolkit::AnyElement {
    return page_header("Extensions",
                       "The MCP servers, skills, plugins and hooks the agent can use.",
                       toolkit::div().id("action").w(px(90)).h(px(28)), app)
        .id("header")
        .w(px(500));
  });
  const auto description = lines(14);
  ASSERT_EQ(description.size(), 1u);
  EXPECT_GT(description.begin()->first, bounds("action").origin.y + 28 + 4);
  EXPECT_EQ(colour_at(14), rgb_to_hsla(0xBABDC6));
  EXPECT_EQ(colour_at(22), rgb_to_hsla(0xF4F4F6));
}

TEST_F(PageHeadersTest, EmptyStateIsADashedFrameAroundASolidIconTile) {
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    draw(mode, [](toolkit::App& app) -> toolkit::AnyElement {
      return empty_state(IconName::Inbox, "No MCP server to import.", std::nullopt, app)
          .id("empty")
          .w(px(300));
    });
    const toolkit::Bounds block = bounds("empty");
    const toolkit::QuadItem& frame = quad("empty");
    EXPECT_EQ(frame.border_style, toolkit::BorderStyle::Dashed);
    EXPECT_EQ(frame.border_color, entry_color(5));
    EXPECT_FALSE(frame.background.is_visible()) << "the surface below shows through";
    EXPECT_EQ(frame.corner_radii, toolkit::Corners<float>::all(12));

    const toolkit::Bounds tile_box{{block.origin.x + 130, block.origin.y + 29}, {40, 40}};
    const toolkit::QuadItem* tile = nullptr;
    for (const toolkit::QuadItem* q : all<toolkit::QuadItem>())
      if (q->bounds == tile_box) tile = q;
    ASSERT_NE(tile, nullptr) << "a 40-px tile centred under the top padding";
    EXPECT_EQ(tile->border_style, toolkit::BorderStyle::Solid);
    EXPECT_EQ(tile->border_color, entry_color(5));
    EXPECT_EQ(tile->background.color, entry_color(3));
    EXPECT_EQ(tile->corner_radii, toolkit::Corners<float>::all(10));

    const auto icons = all<toolkit::SvgItem>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->path, "icons/inbox.svg");
    EXPECT_EQ(icons[0]->color, entry_color(8));
    EXPECT_EQ(icons[0]->bounds,
              (toolkit::Bounds{{tile_box.origin.x + 11, tile_box.origin.y + 11}, {18, 18}}));
    EXPECT_EQ(colour_at(15), entry_color(7));
    EXPECT_TRUE(lines(14).empty());
  }
}

TEST_F(PageHeadersTest, EmptyStateCentresEveryLineOfAWrappedDescription) {
  draw(ThemeMode::Light, [](toolkit::App& app) -> toolkit::AnyElement {
    return empty_state(IconName::Calendar, "No plan yet", RACE, app).id("empty").w(px(320));
  });
  const toolkit::Bounds block = bounds("empty");
  const float middle = block.origin.x + 160;
  const auto description = lines(14);
  ASSERT_GT(description.size(), 1u);
  for (const auto& [baseline, span] : description) {
    // The last glyph's origin is short of the line's end by that glyph's advance.
    EXPECT_NEAR((span.first + span.second) / 2, middle, 8) << "line at " << baseline;
    EXPECT_GE(span.first, block.origin.x + 21);
  }
  EXPECT_EQ(colour_at(14), entry_color(8));
}

TEST_F(PageHeadersTest, StatusDotUsesItsColourAsGivenAndKeepsItsRoomWhenClear) {
  const toolkit::Hsla faded = rgb_to_hsla(0x0F6A35).fade(0.45f);
  for (auto mode : MODES) {
    draw(mode, [faded](toolkit::App&) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .w(px(4))
          .child(status_dot(faded).id("dot"))
          .child(status_dot(toolkit::Hsla{0, 0, 0, 0}).id("clear"))
          .child(toolkit::div().id("after").w(px(5)).h(px(5)));
    });
    EXPECT_EQ(bounds("dot").size, (toolkit::Size{7, 7}));
    EXPECT_EQ(bounds("clear").size, (toolkit::Size{7, 7}));
    EXPECT_EQ(bounds("after").origin.x, bounds("dot").origin.x + 14);
    const toolkit::QuadItem& dot = quad("dot");
    EXPECT_EQ(dot.background.color, faded);
    EXPECT_EQ(dot.corner_radii, toolkit::Corners<float>::all(3.5f));
    for (const toolkit::QuadItem* q : all<toolkit::QuadItem>())
      EXPECT_NE(q->bounds, bounds("clear")) << "a clear dot paints nothing";
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
