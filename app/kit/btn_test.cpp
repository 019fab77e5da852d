#include "app/kit/btn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/kit/palette.h"
#include "toolkit/element/element_test_support.h"
#include "toolkit/window/window.h"
#include "widgets/menu/dropdown_menu.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

using namespace std::chrono_literals;
using toolkit::ElementId;
using toolkit::Hsla;

TEST(BtnCreate, IdsFromEveryFormAndAButtonWithNoCallsIsComplete) {
  toolkit::FrameArena arena;
  toolkit::FrameArena::Scope scope(arena);
  const std::string built = std::string("canvas-ver-") + std::to_string(3);
  EXPECT_EQ(Btn::create(built).fields().id, Btn::create("canvas-ver-3").fields().id);
  EXPECT_EQ(Btn::create(std::string("row"), 1).fields().id, Btn::create("row", 1).fields().id);
  const ElementId ids[] = {Btn::create("row", 0).fields().id, Btn::create("row", 1).fields().id,
                           Btn::create("row").fields().id};
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[0], ids[2]);
  EXPECT_NE(ids[1], ids[2]);

  const BtnFields& bare = Btn::create("bare").fields();
  EXPECT_EQ(bare.icon, nullptr);
  EXPECT_FALSE(bare.label || bare.tooltip || bare.on_click);
  EXPECT_FALSE(bare.loading || bare.disabled || bare.selected || bare.caret);
  EXPECT_EQ(bare.size, BtnSize::Large);
  EXPECT_EQ(bare.variant, BtnVariant::Secondary);

  Btn& zoom = Btn::create("zoom").icon(widgets::IconName::Plus);
  const toolkit::Svg* first = zoom.fields().icon;
  ASSERT_NE(first, nullptr);
  EXPECT_NE(zoom.icon(widgets::IconName::Minus).fields().icon, first);
  toolkit::Svg& mine = toolkit::svg("icons/minus.svg");
  EXPECT_EQ(Btn::create("zoom").icon(widgets::IconName::Plus).icon(mine).fields().icon, &mine);
}

// A toolbar whose buttons the test describes per case.
class BtnTest : public toolkit::ElementTest {
 protected:
  using Build = std::function<Btn&()>;
  void show_buttons(std::vector<Build> buttons) {
    buttons_ = std::move(buttons);
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      toolkit::Div& bar = toolkit::div().flex().flex_row().items_start().gap(toolkit::px(10));
      for (const Build& build : buttons_) bar.child(build());
      return bar;
    });
  }
  toolkit::ClickHandler count() {
    return [this](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App&) { ++clicks_; };
  }
  toolkit::Point inside(const ElementId& id) {
    const toolkit::Bounds b = bounds(id);
    return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
  }
  void hover(const ElementId& id) { app_.simulate_mouse_move(*page_, inside(id)); }
  void click(const ElementId& id) { app_.simulate_click(*page_, inside(id)); }
  void settle() {
    for (int i = 0; i < 100 && window().is_dirty(); ++i) {
      app_.advance_clock(16ms);
      app_.draw_windows();
    }
  }
  void set_mode(widgets::ThemeMode mode) {
    widgets::set_theme_mode(app_, mode);
    app_.run_until_parked();
    app_.draw_windows();
  }
  Hsla background(const ElementId& id) { return element(id).style.background->color; }
  std::vector<std::string> svgs() {
    std::vector<std::string> paths;
    for (const auto* svg : window().display_list().all<toolkit::SvgItem>()) {
      paths.push_back(svg->path);
    }
    return paths;
  }

  std::vector<Build> buttons_;
  int clicks_ = 0;
};

TEST_F(BtnTest, SizesAndTheSquareIconButton) {
  show_buttons({
      [] -> Btn& { return Btn::create("s").size(BtnSize::Small).label("Save"); },
      [] -> Btn& { return Btn::create("m").size(BtnSize::Medium).label("Save"); },
      [] -> Btn& { return Btn::create("l").label("Save"); },
      [] -> Btn& {
        return Btn::create("icon")
            .size(BtnSize::Medium)
            .icon(widgets::IconName::Plus)
            .icon(widgets::IconName::Minus);
      },
      [] -> Btn& {
        return Btn::create("menu").size(BtnSize::Medium).icon(widgets::IconName::Plus).caret(true);
      },
  });
  EXPECT_EQ(bounds("s").size.height, 24);
  EXPECT_EQ(bounds("m").size.height, 28);
  EXPECT_EQ(bounds("l").size.height, 34);
  EXPECT_GT(bounds("l").size.width, bounds("s").size.width);
  EXPECT_EQ(bounds("icon").size, (toolkit::Size{28, 28}));
  // Padding 11 on each side of a 16 px icon, a 5.5 px gap and the 12 px chevron.
  EXPECT_EQ(bounds("menu").size.width, 1 + 11 + 16 + 5.5f + 12 + 11 + 1);
  EXPECT_EQ(std::ranges::count(svgs(), "icons/chevron-down.svg"), 1);
  EXPECT_EQ(std::ranges::count(svgs(), "icons/minus.svg"), 1);
  EXPECT_EQ(std::ranges::count(svgs(), "icons/plus.svg"), 1) << "only the menu's: one icon each";
  EXPECT_EQ(element("l").text, "Save");
  EXPECT_EQ(element("l").text_style.text.font_size, 14);
}

TEST_F(BtnTest, RestColoursFollowTheModeAndGhostFadesInUnderThePointer) {
  show_buttons({
      [] -> Btn& { return Btn::create("secondary").label("Open"); },
      [] -> Btn& { return Btn::create("ghost").variant(BtnVariant::Ghost).label("More"); },
  });
  for (bool dark : {false, true}) {
    set_mode(dark ? widgets::ThemeMode::Dark : widgets::ThemeMode::Light);
    const BtnColors secondary = btn_colors(BtnVariant::Secondary, dark, false, false);
    EXPECT_EQ(background("secondary"), secondary.background);
    EXPECT_EQ(element("secondary").style.border_color, secondary.border);
    EXPECT_EQ(element("secondary").style.shadows, btn_shadows(BtnVariant::Secondary, dark, false));
  }
  set_mode(widgets::ThemeMode::Light);
  EXPECT_EQ(background("ghost").a, 0);
  EXPECT_EQ(element("ghost").style.border_color.a, 0);

  hover("ghost");
  std::vector<float> alphas;
  for (int i = 0; i < 100 && window().is_dirty(); ++i) {
    app_.advance_clock(16ms);
    app_.draw_windows();
    alphas.push_back(background("ghost").a);
  }
  ASSERT_GE(alphas.size(), 3u) << "the colours glide";
  EXPECT_TRUE(std::ranges::is_sorted(alphas));
  const BtnColors ghost = btn_colors(BtnVariant::Ghost, false, false, false);
  EXPECT_EQ(background("ghost"), ghost.hover_background);
  EXPECT_EQ(*element("ghost").style.text.color, ghost.hover_text);
  EXPECT_EQ(background("secondary"),
            btn_colors(BtnVariant::Secondary, false, false, false).background)
      << "a neighbour keeps its own spring";
}

TEST_F(BtnTest, SelectedTintsAGhostAtRestAndLeavesSoftAsItIs) {
  bool open = false;
  show_buttons({
      [&] -> Btn& {
        return Btn::create("ghost").variant(BtnVariant::Ghost).caret(true).selected(open);
      },
      [&] -> Btn& {
        return Btn::create("soft").variant(BtnVariant::Soft).label("Soft").selected(open);
      },
  });
  const Hsla soft = background("soft");
  EXPECT_EQ(background("ghost").a, 0);
  open = true;
  redraw();
  EXPECT_EQ(background("ghost"), rgb_to_hsla(0x3B5BFD).fade(0.11f));
  EXPECT_EQ(*element("ghost").style.text.color, rgb_to_hsla(0x2A45D8));
  EXPECT_EQ(background("soft"), soft);
  EXPECT_FALSE(window().is_dirty()) << "the selected look is there at once, not animated";
}

TEST_F(BtnTest, ReadOutByItsLabelOrElseItsTooltip) {
  show_buttons({
      [] -> Btn& { return Btn::create("save").label("Save").tooltip("Save the note"); },
      [] -> Btn& { return Btn::create("new").icon(widgets::IconName::Plus).tooltip("New"); },
      [] -> Btn& { return Btn::create("bare").icon(widgets::IconName::Plus).selected(true); },
  });
  struct Case {
    const char* id;
    toolkit::Accessibility expected;
  };
  for (const Case& c : {Case{"save", {toolkit::Role::Button, "Save", false, false}},
                        Case{"new", {toolkit::Role::Button, "New", false, false}},
                        Case{"bare", {toolkit::Role::Button, "", true, false}}}) {
    EXPECT_EQ(element(c.id).accessibility, c.expected) << c.id;
  }
}

TEST_F(BtnTest, OpensADropdownThatMarksItSelectedWhileOpen) {
  show([this](toolkit::Window& window) -> toolkit::AnyElement {
    return toolkit::div().flex().items_start().child(
        widgets::DropdownMenu("card-menu")
            .trigger([](bool open, toolkit::Window&, toolkit::App&) -> toolkit::AnyElement {
              return Btn::create("more").variant(BtnVariant::Ghost).caret(true).selected(open);
            })
            .menu([](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
              return menu.item(widgets::MenuItem("Rename"));
            })
            .render(window, app_));
  });
  EXPECT_EQ(background("more").a, 0);
  EXPECT_FALSE(element("more").accessibility.selected);
  click("more");
  settle();
  EXPECT_TRUE(element("more").accessibility.selected);
  EXPECT_EQ(background("more"), btn_colors(BtnVariant::Ghost, false, true, false).background)
      << "the brand tint; the open menu takes the pointer";
  app_.simulate_keystroke(*page_, "escape");
  app_.simulate_mouse_move(*page_, {700, 500});
  settle();
  EXPECT_FALSE(element("more").accessibility.selected);
  EXPECT_EQ(background("more").a, 0);
}

TEST_F(BtnTest, CallerStylingWinsInEveryStateButThePressedColourShows) {
  const Hsla mine = toolkit::rgb(0x123456);
  show_buttons({[&] -> Btn& {
    return Btn::create("wide")
        .label("Send")
        .variant(BtnVariant::Primary)
        .w(toolkit::px(200))
        .bg(mine);
  }});
  EXPECT_EQ(bounds("wide").size.width, 200);
  EXPECT_EQ(background("wide"), mine);
  hover("wide");
  settle();
  EXPECT_EQ(background("wide"), mine);
  EXPECT_EQ(element("wide").style.border_color,
            btn_colors(BtnVariant::Primary, false, false, false).hover_border)
      << "what the caller left alone still animates";
  app_.simulate_mouse(
      *page_, toolkit::MouseEventKind::Down,
      toolkit::MouseEvent{
          .position = inside("wide"), .button = toolkit::MouseButton::Left, .click_count = 1});
  EXPECT_EQ(background("wide"),
            btn_colors(BtnVariant::Primary, false, false, false).pressed_background);
}

TEST_F(BtnTest, ClicksReachTheHandlerOnlyWhileInteractive) {
  bool disabled = false;
  show_buttons({
      [&] -> Btn& { return Btn::create("go").label("Go").on_click(count()).disabled(disabled); },
      [&] -> Btn& {
        return Btn::create("busy")
            .label("Busy")
            .icon(widgets::IconName::Plus)
            .loading(true)
            .on_click(count());
      },
      [] -> Btn& { return Btn::create("idle").label("Nothing"); },
  });
  click("go");
  EXPECT_EQ(clicks_, 1);
  click("busy");
  click("idle");
  EXPECT_EQ(clicks_, 1);

  hover("go");
  settle();
  EXPECT_EQ(app_.window(*page_).cursor(), toolkit::CursorStyle::PointingHand);
  disabled = true;
  redraw();
  settle();
  EXPECT_EQ(background("go"), btn_colors(BtnVariant::Secondary, false, false, false).background)
      << "hovered then disabled: back at rest";
  EXPECT_EQ(element("go").style.opacity, 0.42f);
  EXPECT_TRUE(element("go").style.shadows.empty());
  click("go");
  EXPECT_EQ(clicks_, 1);
  app_.simulate_mouse_move(*page_, {inside("go").x + 1, inside("go").y});
  EXPECT_EQ(app_.window(*page_).cursor(), toolkit::CursorStyle::Arrow);
}

TEST_F(BtnTest, LoadingShowsTheSpinnerInPlaceOfTheIconAndKeepsItsLook) {
  show_buttons({[] -> Btn& {
    return Btn::create("busy")
        .variant(BtnVariant::Primary)
        .icon(widgets::IconName::Plus)
        .label("Saving")
        .loading(true);
  }});
  // The turning spinner (its still ring shows only when motion is held still).
  EXPECT_EQ(svgs(), std::vector<std::string>{"icons/loader.svg"});
  EXPECT_EQ(element("busy").text, "Saving");
  EXPECT_EQ(background("busy"), btn_colors(BtnVariant::Primary, false, false, false).background);
  EXPECT_EQ(element("busy").style.shadows.size(), 3u);
  hover("busy");
  EXPECT_FALSE(window().is_dirty()) << "no hover animation";
}

TEST_F(BtnTest, DisabledPrimaryIsGreyAtFullOpacity) {
  show_buttons({[] -> Btn& {
    return Btn::create("send").variant(BtnVariant::Primary).label("Send").disabled(true);
  }});
  EXPECT_EQ(background("send"), (Hsla{0, 0, 0, 0.06f}));
  EXPECT_EQ(*element("send").style.text.color, rgb_to_hsla(0x65656D));
  EXPECT_EQ(element("send").style.opacity, 1);
  EXPECT_TRUE(element("send").style.shadows.empty());
}

TEST_F(BtnTest, TooltipShowsOnRestingPointerEvenWhileDisabled) {
  show_buttons({[] -> Btn& {
    return Btn::create("hint").icon(widgets::IconName::Plus).tooltip("New terminal").disabled(true);
  }});
  hover("hint");
  app_.advance_clock(toolkit::Window::TOOLTIP_DELAY + 10ms);
  app_.draw_windows();
  ASSERT_NE(window().find_element("tooltip"), nullptr);
  EXPECT_EQ(element("tooltip").text, "New terminal");
}

}  // namespace
}  // namespace kestrov_ide::kit
