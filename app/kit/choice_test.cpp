#include "app/kit/choice.h"

#include <gtest/gtest.h>

#include "app/kit/palette.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

using toolkit::ElementId;
using toolkit::Hsla;

// A track of the usage page's three periods, the second selected, and a named chip.
class ChoiceTest : public toolkit::ElementTest {
 protected:
  void show_track(std::string_view long_label = "30 days") {
    label_ = long_label;
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      return toolkit::div()
          .flex()
          .flex_row()
          .child(choice("usage-span", 0, "7 days", false, app_))
          .child(choice("usage-span", 1, label_, true, app_))
          .child(choice("usage-span", 2, "This month", false, app_))
          .child(choice_with_id("usage-span", "Named", false, app_));
    });
  }
  Hsla text(const ElementId& id) { return *element(id).style.text.color; }
  std::optional<toolkit::Fill> background(const ElementId& id) {
    return element(id).style.background;
  }
  void hover(const ElementId& id) {
    const toolkit::Bounds b = bounds(id);
    app_.simulate_mouse_move(*page_, {b.origin.x + 3, b.origin.y + 3});
  }
  void set_mode(widgets::ThemeMode mode) {
    widgets::set_theme_mode(app_, mode);
    app_.run_until_parked();
    app_.draw_windows();
  }

  std::string label_;
};

TEST_F(ChoiceTest, IndexedAndBareNamesAreDifferentChips) {
  show_track();
  const ElementId ids[] = {{"usage-span", 0}, {"usage-span", 1}, {"usage-span", 2}, "usage-span"};
  for (std::size_t i = 0; i < std::size(ids); ++i) {
    EXPECT_EQ(bounds(ids[i]).size.height, 24) << i;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_NE(bounds(ids[i]).origin.x, bounds(ids[j]).origin.x) << i << " and " << j;
    }
  }
  EXPECT_EQ(element("usage-span").text, "Named");
}

TEST_F(ChoiceTest, SelectedChipIsRaisedAndUnselectedOnesAreTextPerMode) {
  show_track();
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    set_mode(dark ? widgets::ThemeMode::Dark : widgets::ThemeMode::Light);
    const ElementId selected{"usage-span", 1}, other{"usage-span", 0};
    EXPECT_EQ(text(selected), rgb_to_hsla(dark ? 0xF4F4F6 : 0x09090B));
    EXPECT_EQ(background(selected)->color, rgb_to_hsla(dark ? 0x17181B : 0xFFFFFF));
    ASSERT_EQ(element(selected).style.shadows.size(), 1u);
    EXPECT_EQ(element(selected).style.shadows[0],
              (toolkit::BoxShadow{Hsla{0, 0, 0, 0.06f}, {0, 1}, 2, 0, false}));

    EXPECT_EQ(text(other), rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D));
    EXPECT_FALSE(background(other)) << "the caller's track shows through";
    EXPECT_TRUE(element(other).style.shadows.empty());
  }
}

TEST_F(ChoiceTest, PointerDarkensOnlyTheTextOfAnUnselectedChip) {
  show_track();
  const ElementId selected{"usage-span", 1}, other{"usage-span", 2};
  hover(other);
  EXPECT_EQ(text(other), rgb_to_hsla(0x09090B));
  EXPECT_FALSE(background(other));

  const auto before = element(selected).style;
  hover(selected);
  EXPECT_EQ(text(selected), *before.text.color);
  EXPECT_EQ(background(selected)->color, before.background->color);
  EXPECT_EQ(text(other), rgb_to_hsla(0x65656D)) << "back once the pointer left";
}

TEST_F(ChoiceTest, LongLabelWidensTheChipInsteadOfBeingCut) {
  show_track("30 days");
  const float short_width = bounds({"usage-span", 1}).size.width;
  const std::string long_label = "Turn 12 · 40 files changed in this review";
  show_track(long_label);
  EXPECT_GT(bounds({"usage-span", 1}).size.width, short_width + 100);
  EXPECT_EQ(element({"usage-span", 1}).text, long_label);
  EXPECT_FALSE(element({"usage-span", 1}).text_style.truncate);
}

}  // namespace
}  // namespace kestrov_ide::kit
