#include "app/kit/menu_triggers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/kit/builder_test_support.h"
#include "app/kit/palette.h"
#include "toolkit/scene/display_list.h"
#include "widgets/icons/icon.h"
#include "widgets/menu/dropdown_menu.h"
#include "widgets/overlay/trigger.h"

namespace kestrov_ide::kit {
namespace {

using testing::MODES;
using toolkit::Hsla;
using toolkit::px;
using toolkit::rgba;
using widgets::ThemeMode;

class MenuTriggersTest : public testing::BuilderTest {
 protected:
  // The caller's base of a composer chip: its size, radius and border.
  static toolkit::Div& chip_base(std::string_view id) {
    return toolkit::div()
        .id(id)
        .flex()
        .flex_row()
        .items_center()
        .gap(px(6))
        .h(px(28))
        .rounded(px(14))
        .border(1)
        .border_color(rgb_to_hsla(0x123456));
  }
  // Draws what `build` returns from the window's render, with the theme in `mode`.
  void draw_face(ThemeMode mode,
                 std::function<toolkit::AnyElement(toolkit::Window&, toolkit::App&)> build) {
    widgets::set_theme_mode(app_, mode);
    show([this, build](toolkit::Window& window) -> toolkit::AnyElement {
      return toolkit::div().flex().flex_row().items_start().child(build(window, app_));
    });
    app_.run_until_parked();
    app_.draw_windows();
  }
  // The paths of the icons painted, in order.
  std::vector<std::string> icon_paths() {
    std::vector<std::string> paths;
    for (const toolkit::SvgItem* icon : all<toolkit::SvgItem>()) paths.push_back(icon->path);
    return paths;
  }
};

TEST_F(MenuTriggersTest, ComposerChipLooksClosedAndOpenInBothModes) {
  struct Case {
    bool prefix;
    bool selected;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (auto mode : MODES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << testing::mode_name(mode) << " prefix " << c.prefix
                                        << " selected " << c.selected);
      const bool dark = mode == ThemeMode::Dark;
      draw_face(mode, [&](toolkit::Window& window, toolkit::App& app) -> toolkit::AnyElement {
        ComposerChip chip(chip_base("effort"), "High");
        chip.leading(widgets::svg_icon("brain").size(px(14))).selected(c.selected);
        if (c.prefix) chip.prefix("Effort");
        return std::move(chip).render(window, app);
      });
      const toolkit::QuadItem& box = quad("effort");
      const toolkit::ElementRecord& chip = element("effort");
      EXPECT_EQ(chip.text, c.prefix ? "EffortHigh" : "High");
      if (c.selected) {
        EXPECT_EQ(box.background.color, dark ? rgba(0xffffff, 0.10f) : rgba(0x000000, 0.065f));
        EXPECT_EQ(box.border_color, dark ? rgba(0xffffff, 0.13f) : rgba(0x000000, 0.13f));
        EXPECT_EQ(chip.text_style.color, entry_color(7));
      } else if (c.prefix) {
        EXPECT_EQ(box.background.color, entry_color(2));
        EXPECT_EQ(box.border_color, entry_color(5));
        EXPECT_EQ(chip.text_style.color, entry_color(7));
      } else {
        EXPECT_EQ(box.border_color, rgb_to_hsla(0x123456)) << "the caller's look stays";
        EXPECT_FALSE(chip.style.background);
      }
      EXPECT_EQ(box.border_widths.left, 1) << "the caller's border width";
      EXPECT_EQ(icon_paths(),
                (std::vector<std::string>{"icons/brain.svg", "icons/chevron-down.svg"}));
      const toolkit::SvgItem& chevron = *all<toolkit::SvgItem>().back();
      EXPECT_EQ(chevron.bounds.size, (toolkit::Size{12, 12}));
      EXPECT_EQ(chevron.color, entry_color(9));
      // 9 px inside the border: the leading icon first.
      EXPECT_EQ(all<toolkit::SvgItem>().front()->bounds.origin.x,
                bounds("effort").origin.x + 1 + 9);
    }
  }
}

TEST_F(MenuTriggersTest, ComposerChipCutsALongValueAndHidesWhatItIsToldTo) {
  const std::string model(80, 'm');
  draw_face(ThemeMode::Light,
            [&](toolkit::Window& window, toolkit::App& app) -> toolkit::AnyElement {
              return toolkit::div()
                  .flex()
                  .flex_col()
                  .items_start()
                  .child(ComposerChip(chip_base("model"), model)
                             .leading(widgets::svg_icon("cpu"))
                             .max_label_width(120)
                             .hide_leading(true)
                             .render(window, app))
                  .child(ComposerChip(chip_base("mode"), "Agent")
                             .leading(widgets::svg_icon("bot").size(px(14)))
                             .prefix("Mode")
                             .icon_only(true)
                             .render(window, app));
            });
  // The value box stops at 120 px: 9 + 120 + 6 + 12 + 9 and the border.
  EXPECT_EQ(bounds("model").size.width, 1 + 9 + 120 + 6 + 12 + 9 + 1);
  const toolkit::ElementRecord& icon_only = element("mode");
  EXPECT_EQ(bounds("mode").size.width, 28);
  EXPECT_EQ(icon_only.text, "") << "neither prefix nor value";
  EXPECT_EQ(icon_paths(), (std::vector<std::string>{"icons/chevron-down.svg", "icons/bot.svg"}))
      << "no leading icon on the first chip, no chevron on the icon-only one";
  const toolkit::SvgItem& bot = *all<toolkit::SvgItem>().back();
  EXPECT_EQ(bot.bounds.origin.x, bounds("mode").origin.x + 7) << "centred in the square";
}

TEST_F(MenuTriggersTest, ContextTriggerOpenLookAndDangerColour) {
  struct Case {
    bool danger;
    bool selected;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (auto mode : MODES) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << testing::mode_name(mode) << " danger " << c.danger
                                        << " selected " << c.selected);
      const bool dark = mode == ThemeMode::Dark;
      draw_face(mode, [&](toolkit::Window& window, toolkit::App& app) -> toolkit::AnyElement {
        return ContextTextTrigger("ctx-usage", "62% context", "Context window")
            .danger(c.danger)
            .selected(c.selected)
            .render(window, app);
      });
      EXPECT_EQ(bounds("ctx-usage").size.height, 28);
      const Hsla text = glyphs().front()->color;
      if (c.danger) {
        EXPECT_EQ(text, entry_color(28)) << "danger wins, open or not";
      } else {
        EXPECT_EQ(text, entry_color(c.selected ? 7 : 9));
      }
      const toolkit::ElementRecord& trigger = element("ctx-usage");
      if (c.selected) {
        EXPECT_EQ(quad("ctx-usage").background.color, entry_color(17, dark ? 0.16f : 0.11f));
      } else {
        EXPECT_FALSE(trigger.style.background);
      }
      EXPECT_EQ(trigger.style.cursor, toolkit::CursorStyle::PointingHand);
    }
  }
}

TEST_F(MenuTriggersTest, ContextTriggerLightsUnderThePointerAndShowsItsTooltip) {
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    draw_face(ThemeMode::Dark,
              [&](toolkit::Window& window, toolkit::App& app) -> toolkit::AnyElement {
                return ContextTextTrigger("ctx-usage", "62%", "Context window")
                    .selected(selected)
                    .render(window, app);
              });
    const toolkit::Bounds box = bounds("ctx-usage");
    app_.simulate_mouse_move(*page_, {box.origin.x + 4, box.origin.y + 4});
    EXPECT_EQ(quad("ctx-usage").background.color,
              selected ? entry_color(17, 0.16f) : rgba(0xffffff, 0.065f));
    app_.advance_clock(toolkit::Window::TOOLTIP_DELAY);
    app_.draw_windows();
    const toolkit::ElementRecord* tooltip = window().find_element("tooltip");
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->text, "Context window");
    app_.simulate_mouse_move(*page_, {700, 500});
  }
}

TEST_F(MenuTriggersTest, AnOpenDropdownDrawsItsChipSelectedInTheSameFrame) {
  static_assert(widgets::Selectable<ComposerChip>);
  static_assert(widgets::Selectable<ContextTextTrigger>);
  static_assert(widgets::Selectable<NavMenuRow>);
  for (auto mode : MODES) {
    SCOPED_TRACE(testing::mode_name(mode));
    const bool dark = mode == ThemeMode::Dark;
    draw_face(mode, [](toolkit::Window& window, toolkit::App& app) -> toolkit::AnyElement {
      return widgets::DropdownMenu("effort-menu")
          .trigger(widgets::selectable_trigger(ComposerChip(chip_base("effort"), "High")))
          .menu([](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
            return menu.item(widgets::MenuItem("Low")).item(widgets::MenuItem("High"));
          })
          .render(window, app);
    });
    EXPECT_EQ(quad("effort").border_color, rgb_to_hsla(0x123456));
    const toolkit::Bounds chip = bounds("effort");
    app_.simulate_click(*page_, {chip.origin.x + 10, chip.origin.y + 10});
    EXPECT_EQ(quad("effort").background.color,
              dark ? rgba(0xffffff, 0.10f) : rgba(0x000000, 0.065f));
    EXPECT_EQ(quad("effort").border_color, dark ? rgba(0xffffff, 0.13f) : rgba(0x000000, 0.13f));
    app_.simulate_keystroke(*page_, "escape");
    app_.draw_windows();
    EXPECT_EQ(quad("effort").border_color, rgb_to_hsla(0x123456)) << "closed again";
  }
}

TEST_F(MenuTriggersTest, NavMenuRowDrawsTheCallersRowOpenOrClosed) {
  for (bool selected : {false, true}) {
    draw_face(ThemeMode::Light,
              [&](toolkit::Window& window, toolkit::App& app) -> toolkit::AnyElement {
                toolkit::Div& row =
                    toolkit::div().id("nav-more").h(px(32)).bg(entry_color(3)).child("More");
                NavMenuRow face(row);
                face.selected(selected);
                EXPECT_EQ(face.is_selected(), selected);
                return std::move(face).render(window, app);
              });
    EXPECT_EQ(quad("nav-more").background.color, entry_color(3)) << selected;
    EXPECT_EQ(element("nav-more").text, "More");
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
