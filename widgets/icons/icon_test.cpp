#include <gtest/gtest.h>

#include "kernel/log.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/icons/icon.h"

namespace widgets {
namespace {

using namespace toolkit;

class IconTest : public ElementTest {
 protected:
  // The icons the page draws, in a row of 14 px boxes tinted `ink`.
  std::vector<const SvgItem*> draw(std::function<void(Div&)> add) {
    Window& window = show([add, ink = ink](Window&) -> AnyElement {
      Div& row = div().flex().flex_row().text_color(ink);
      add(row);
      return row;
    });
    return window.display_list().all<SvgItem>();
  }
  static Div& box() { return div().flex_none().size(px(14)); }

  const Hsla ink = rgb(0x3b5bfd);
};

TEST_F(IconTest, AnIconTakesItsContainersSizeAndColour) {
  auto icons = draw([](Div& row) {
    row.child(box().child(icon(IconName::Inbox)))
        .child(box().child(svg_icon("git-branch")))
        .child(div().flex_none().size(px(20)).child(icon(IconName::Check).size(px(12))));
  });
  ASSERT_EQ(icons.size(), 3u);
  EXPECT_EQ(icons[0]->path, "icons/inbox.svg");
  EXPECT_EQ(icons[0]->bounds, (Bounds{{0, 0}, {14, 14}}));
  EXPECT_EQ(icons[0]->color, ink);
  EXPECT_EQ(icons[1]->path, "icons/git-branch.svg");
  EXPECT_EQ(icons[1]->bounds, (Bounds{{14, 0}, {14, 14}}));
  EXPECT_EQ(icons[2]->path, "icons/check.svg");
  EXPECT_EQ(icons[2]->bounds.size, (Size{12, 12})) << "the caller may still size it";
}

TEST_F(IconTest, AnUnknownIconDrawsNothingAndIsLoggedOnce) {
  kestrov_kernel::log::Capture capture;
  auto page = [](Div& row) {
    row.child(box().child(icon(static_cast<IconName>(231))))
        .child(box().child(svg_icon("")))
        .child(box().child(icon(IconName::Sun)));
  };
  auto icons = draw(page);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0]->path, "icons/sun.svg");
  EXPECT_EQ(icons[0]->bounds.origin.x, 28) << "the unknown ones still keep their boxes";
  redraw();
  redraw();
  using kestrov_kernel::log::Level;
  EXPECT_EQ(capture.count(Level::Warn, "no icon has the number 231"), 1u);
  EXPECT_EQ(capture.count(Level::Warn, "an icon without a name"), 1u);
}

}  // namespace
}  // namespace widgets
