#include <gtest/gtest.h>

#include "toolkit/element/anchored.h"
#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

class AnchoredAroundTest : public ElementTest {};

// A menu hung off its trigger goes to the trigger's other side where it does not fit,
// and never covers the trigger (as one flipped around a single point would).
TEST_F(AnchoredAroundTest, APopupHungOffItsOwnerFlipsToTheOwnersOtherSide) {
  const Bounds owner{{100, 100}, {80, 20}};
  struct Case {
    const char* name;
    Corner anchor;
    Point owner_at;
    Point expected;  // the 200 x 100 popup's top-left corner
  } cases[] = {
      {"below, along the left edge", Corner::TopLeft, {100, 100}, {100, 124}},
      {"below, along the right edge", Corner::TopRight, {300, 100}, {180, 124}},
      {"above, along the left edge", Corner::BottomLeft, {100, 300}, {100, 196}},
      {"above the owner at the bottom", Corner::TopLeft, {100, 560}, {100, 456}},
      {"below the owner at the top", Corner::BottomLeft, {100, 40}, {100, 64}},
      {"along the right edge at the window's right", Corner::TopLeft, {700, 100}, {580, 124}},
      {"along the left edge at the window's left", Corner::TopRight, {20, 100}, {20, 124}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bounds at{c.owner_at, owner.size};
    show([&](Window&) -> AnyElement {
      return div().child(anchored().anchor(c.anchor).around(at).gap({0, 4}).child(
          div().id("popup").w(px(200)).h(px(100))));
    });
    EXPECT_EQ(bounds("popup").origin, c.expected);
  }
}

}  // namespace
}  // namespace toolkit
