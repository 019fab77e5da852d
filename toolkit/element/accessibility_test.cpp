#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

class AccessibilityTest : public ElementTest {};

TEST_F(AccessibilityTest, RoleLabelAndStatesAreKeptForTheFrameAndFollowTheLastCall) {
  bool menu_open = false;
  // A menu marks its trigger before the trigger is drawn, over what the caller built.
  auto trigger = [&] {
    return &div().id("sort").role(Role::Button).accessible_label("Sort").selected(false);
  };
  show([&](Window&) -> AnyElement {
    Div& sort = *trigger();
    if (menu_open) sort.selected();
    return div()
        .id("root")
        .child(sort)
        .child(div().id("plain").child("Text"))
        .child(div().id("tab").role(Role::Tab).selected().disabled().child("Files"));
  });
  struct Case {
    const char* id;
    Accessibility expected;
  };
  for (const Case& c : {
           Case{"sort", {Role::Button, "Sort", false, false}},
           Case{"plain", {}},
           Case{"tab", {Role::Tab, "", true, true}},
       }) {
    EXPECT_EQ(element(c.id).accessibility, c.expected) << c.id;
  }

  menu_open = true;
  redraw();
  EXPECT_TRUE(element("sort").accessibility.selected);
  EXPECT_EQ(element("sort").accessibility.label, "Sort");
  menu_open = false;
  redraw();
  EXPECT_FALSE(element("sort").accessibility.selected) << "the flag lives one frame";
}

}  // namespace
}  // namespace toolkit
