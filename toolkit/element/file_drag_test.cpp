#include <gtest/gtest.h>

#include "toolkit/element/element_test_support.h"

namespace toolkit {
namespace {

struct Note {};

// Files dragged in from another program: the target under them looks as its
// drag_over<ExternalPaths> style says until they leave or drop.
class FileDragTest : public ElementTest {
 protected:
  const Hsla plain = rgb(0xffffff);
  const Hsla tinted = rgb(0xddeeff);
  const Hsla hover = rgb(0xeeeeee);

  void SetUp() override {
    show([this](Window&) -> AnyElement {
      return div()
          .flex()
          .flex_col()
          .child(div()
                     .id("chat")
                     .h(px(100))
                     .bg(plain)
                     .drag_over<ExternalPaths>([this](StyleRefinement& s) { s.bg(tinted); })
                     .on_drop<ExternalPaths>([this](const ExternalPaths& files, Window&, App&) {
                       dropped = files.paths;
                     }))
          .child(div()
                     .id("notes")
                     .h(px(100))
                     .bg(plain)
                     .hover([this](StyleRefinement& s) { s.bg(hover); })
                     .drag_over<Note>([this](StyleRefinement& s) { s.bg(tinted); }));
    });
  }
  HeadlessWindow& platform_window() { return app_.window(*page_); }
  Hsla background(const char* id) { return element(id).style.background->color; }
  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }

  std::vector<std::string> dropped;
};

TEST_F(FileDragTest, HoveringFilesTintTheTargetUnderThemUntilTheyLeave) {
  platform_window().simulate_file_drag({}, {10, 50});
  settle();
  EXPECT_EQ(background("chat"), tinted) << "the paths may come later";
  EXPECT_FALSE(window().pointer().drag->preview) << "the other program draws its own";

  platform_window().simulate_file_drag({"/home/u/a.png"}, {10, 150});
  settle();
  EXPECT_EQ(background("chat"), plain) << "the style follows the position";
  EXPECT_EQ(background("notes"), hover) << "a target of another type only sees a hover";
  EXPECT_EQ(static_cast<const ExternalPaths*>(window().pointer().drag->value.get())->paths,
            std::vector<std::string>{"/home/u/a.png"});

  platform_window().simulate_file_drag({"/home/u/a.png"}, {10, 60});
  platform_window().simulate_file_drag_exit();
  settle();
  EXPECT_EQ(background("chat"), plain);
  EXPECT_EQ(background("notes"), plain) << "nothing is under the pointer outside the window";
  EXPECT_FALSE(window().pointer().drag);
  EXPECT_TRUE(dropped.empty());
}

TEST_F(FileDragTest, ADropEndsTheDragAndReachesTheTarget) {
  platform_window().simulate_file_drag({"/tmp/x.txt"}, {10, 50});
  settle();
  platform_window().simulate_file_drop({"/tmp/x.txt", "/tmp/y.txt"}, {10, 50});
  settle();
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/x.txt", "/tmp/y.txt"}));
  EXPECT_EQ(background("chat"), plain);
  EXPECT_FALSE(window().pointer().drag);

  // A leave without a drag changes nothing.
  platform_window().simulate_file_drag_exit();
  settle();
  EXPECT_EQ(background("chat"), plain);
}

}  // namespace
}  // namespace toolkit
