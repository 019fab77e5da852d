#include <gtest/gtest.h>

#include "app/kit/logos/model_logo.h"
#include "app/kit/palette.h"
#include "toolkit/element/element_test_support.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::kit {
namespace {

using namespace toolkit;

class ModelLogoTest : public ElementTest {
 protected:
  const DisplayList& draw(std::string_view model, int size) {
    std::string id(model);
    const App* app = &app_.app();
    Window& window = show([id, size, app](Window&) -> AnyElement {
      return div().flex().flex_row().child(div().size(px(3))).child(model_logo(id, size, *app));
    });
    return window.display_list();
  }
};

TEST_F(ModelLogoTest, AKnownModelShowsItsProvidersTileSquareWithQuarterCorners) {
  const DisplayList& list = draw("  Claude-3-5-Sonnet ", 20);
  auto images = list.all<ImageItem>();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0]->source, "providers/claude.png");
  EXPECT_EQ(images[0]->bounds, (Bounds{{3, 0}, {20, 20}}));
  EXPECT_EQ(images[0]->corner_radii, Corners<float>::all(5));
  EXPECT_TRUE(list.all<SvgItem>().empty());
}

TEST_F(ModelLogoTest, AnUnknownModelShowsMutedSparklesInEitherMode) {
  for (auto [mode, muted] : {std::pair{widgets::ThemeMode::Light, 0x65656Du},
                             std::pair{widgets::ThemeMode::Dark, 0xA0A4AEu}}) {
    widgets::set_theme_mode(app_, mode);
    const DisplayList& list = draw("", 16);
    auto icons = list.all<SvgItem>();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->path, "icons/sparkles.svg");
    EXPECT_EQ(icons[0]->bounds, (Bounds{{3, 0}, {16, 16}}));
    EXPECT_EQ(icons[0]->color, rgb_to_hsla(muted));
    EXPECT_TRUE(list.all<ImageItem>().empty());
  }
}

}  // namespace
}  // namespace kestrov_ide::kit
