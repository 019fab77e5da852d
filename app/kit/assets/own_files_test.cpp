#include <gtest/gtest.h>

#include <string>

#include "app/kit/assets/own_files.h"
#include "toolkit/renderer/image_decode.h"

namespace kestrov_ide::kit {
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

TEST(OwnFiles, IconsLogosAndBrandLayersAreAllThere) {
  auto files = own_files();
  EXPECT_EQ(files.size(), 124u);
  std::size_t icons = 0, logos = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const OwnFile& file = files[i];
    SCOPED_TRACE(std::string(file.path));
    if (i > 0) {
      EXPECT_LT(files[i - 1].path, file.path) << "kept in byte order for bisection";
    }
    EXPECT_EQ(own_file(file.path), file.bytes);
    if (file.path.starts_with("icons/")) {
      ++icons;
      EXPECT_NE(file.bytes.find("viewBox=\"0 0 24 24\""), std::string_view::npos);
      EXPECT_NE(file.bytes.find("stroke=\"currentColor\""), std::string_view::npos);
      EXPECT_NE(file.bytes.find("stroke-width=\"2\""), std::string_view::npos);
      EXPECT_GT(inked_share(file.bytes), 0.03);
    } else if (file.path.starts_with("brand/")) {
      EXPECT_GT(inked_share(file.bytes), 0.03);
    } else if (file.path.starts_with("providers/")) {
      ++logos;
      auto tile = toolkit::gl::decode_image(file.bytes);
      ASSERT_TRUE(tile) << tile.error().text;
      EXPECT_EQ(tile->width, 64);
      EXPECT_EQ(tile->height, 64);
      EXPECT_EQ(tile->pixels[3], 255) << "opaque: the logo element rounds the corners";
    }
  }
  EXPECT_EQ(icons, 97u);
  EXPECT_EQ(logos, 25u);
  EXPECT_EQ(own_file("icons/Zap.svg"), std::nullopt);
  EXPECT_EQ(own_file("icons/zap.svg "), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::kit
