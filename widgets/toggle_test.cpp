#include "widgets/toggle.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "toolkit/element/element_test_support.h"
#include "toolkit/element/wrapper_element.h"

namespace widgets {
namespace {

using toolkit::px;

// A bare control with the toggle behaviour, as a kit's check box would build it.
class ToggleControl : public toolkit::WrapperElement {
 public:
  ToggleControl(std::string id, ToggleOptions options)
      : id_(std::move(id)), options_(std::move(options)) {}

 private:
  toolkit::AnyElement build(toolkit::FrameContext& cx) override {
    toolkit::Div& box = toolkit::div().id(id_).w(px(40)).h(px(20));
    attach_toggle(box, id_, std::move(options_), cx);
    return box;
  }
  toolkit::ElementId id_;
  ToggleOptions options_;
};

// Two controls, "a" at the top and "b" below; the page keeps their values.
class ToggleTest : public toolkit::ElementTest {
 protected:
  ToggleTest() {
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      toolkit::Div& root = toolkit::div().flex().flex_col().gap(px(10));
      for (const char* id : {"a", "b"}) {
        ToggleOptions options{values_[id], disabled_[id],
                              [this, id](bool checked, toolkit::Window&, toolkit::App&) {
                                values_[id] = checked;
                                ++asks_;
                              }};
        root.child(toolkit::frame_arena().make<ToggleControl>(id, std::move(options)));
      }
      return root;
    });
  }
  void click(const char* id) {
    toolkit::Bounds b = bounds(id);
    app_.simulate_click(*page_, {b.origin.x + 5, b.origin.y + 5});
    redraw();
  }
  void press(const char* keys) {
    app_.simulate_keystroke(*page_, keys);
    redraw();
  }

  std::map<std::string, bool> values_{{"a", false}, {"b", false}};
  std::map<std::string, bool> disabled_{{"a", false}, {"b", false}};
  int asks_ = 0;
};

TEST_F(ToggleTest, AClickOrSpaceOnTheFocusedControlAsksForTheOtherValue) {
  click("a");
  EXPECT_TRUE(values_["a"]);
  press("space");
  EXPECT_FALSE(values_["a"]) << "the click focused it";
  press("space");
  EXPECT_TRUE(values_["a"]);
  press("ctrl-space");
  press("enter");
  EXPECT_TRUE(values_["a"]) << "only a plain Space";
  EXPECT_EQ(asks_, 3);

  click("b");
  press("space");
  EXPECT_FALSE(values_["b"]);
  EXPECT_TRUE(values_["a"]) << "Space goes to the focused control only";
}

TEST_F(ToggleTest, NothingFocusedMeansSpaceTogglesNothing) {
  press("space");
  EXPECT_EQ(asks_, 0);
}

TEST_F(ToggleTest, ADisabledControlTakesNoClickNoFocusAndNoKey) {
  click("a");
  ASSERT_EQ(asks_, 1);
  disabled_["a"] = true;
  redraw();
  press("space");
  click("a");
  EXPECT_EQ(asks_, 1);
  EXPECT_FALSE(window().focused().has_value()) << "the focus left the disabled control";

  disabled_["a"] = false;
  redraw();
  click("a");
  EXPECT_EQ(asks_, 2);
}

}  // namespace
}  // namespace widgets
