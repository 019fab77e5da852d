#include <gtest/gtest.h>

#include <string>

#include "toolkit/renderer/image_decode.h"
#include "widgets/icons/icon_files.h"

namespace widgets {
namespace {

// Share of the square an SVG inks when drawn at 24 px.
double inked_share(std::string_view svg) {
  auto image = toolkit::gl::rasterize_svg(svg, 24, 24);
  if (!image) {
    ADD_FAILURE() << image.error().text;
    return 0;
  }
  int inked = 0;
  for (std::size_t i = 3; i < image->pixels.size(); i += 4) inked += image->pixels[i] > 0;
  return inked / (24.0 * 24.0);
}

TEST(IconArtwork, EveryIconDrawsAVisibleShapeAndNotAFilledSquare) {
  for (std::size_t n = 0; n < ICON_COUNT; ++n) {
    auto icon = static_cast<IconName>(n);
    SCOPED_TRACE(std::string(icon_name_text(icon)));
    double share = inked_share(icon_file(icon));
    EXPECT_GT(share, 0.03);
    EXPECT_LT(share, 0.8);
  }
}

}  // namespace
}  // namespace widgets
