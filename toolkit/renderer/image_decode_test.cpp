#include "toolkit/renderer/image_decode.h"

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>

#include "toolkit/platform_sdl/png_image.h"

namespace toolkit::gl {
namespace {

std::string as_string(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A width × 1 JPEG of one grey level.
std::string grey_jpeg(int width, std::uint8_t level) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = 1;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, level);
  JSAMPROW rows[] = {row.data()};
  jpeg_write_scanlines(&info, rows, 1);
  jpeg_finish_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  jpeg_destroy_compress(&info);
  std::free(out);
  return bytes;
}

TEST(ImageDecode, PicturesComeOutPremultipliedOrWithAReason) {
  // Half-transparent white: stored premultiplied, so it blends as half white.
  RgbaImage translucent{2, 1, {255, 255, 255, 128, 10, 20, 30, 255}};
  auto png = decode_image(as_string(sdl::encode_png(translucent)));
  ASSERT_TRUE(png.has_value()) << png.error().text;
  EXPECT_EQ(png->width, 2);
  EXPECT_EQ(png->pixels, (std::vector<std::uint8_t>{128, 128, 128, 128, 10, 20, 30, 255}));

  auto jpeg = decode_image(grey_jpeg(3, 200));
  ASSERT_TRUE(jpeg.has_value()) << jpeg.error().text;
  EXPECT_EQ(jpeg->width, 3);
  EXPECT_NEAR(jpeg->pixels[0], 200, 2);
  EXPECT_EQ(jpeg->pixels[3], 255);

  std::string cut = as_string(sdl::encode_png(translucent));
  cut.resize(cut.size() / 2);
  std::string cut_jpeg = grey_jpeg(64, 10).substr(0, 40);
  struct Case {
    std::string bytes;
    std::string error_start;
  } failures[] = {
      {"GIF89a....", "the image is neither PNG nor JPEG"},
      {"", "the image is neither PNG nor JPEG"},
      {cut, "cannot read the PNG image"},
      {cut_jpeg, "cannot read the JPEG image"},
  };
  for (const Case& c : failures) {
    auto decoded = decode_image(c.bytes);
    ASSERT_FALSE(decoded.has_value()) << c.error_start;
    EXPECT_TRUE(decoded.error().text.starts_with(c.error_start)) << decoded.error().text;
  }
}

TEST(ImageDecode, SvgFillsTheBoxKeepingItsAspect) {
  // A wide red bar drawn into a square: centred, with empty space above and below.
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 10">)"
                    R"(<rect width="20" height="10" fill="#ff0000"/></svg>)";
  auto pixels = rasterize_svg(svg, 20, 20);
  ASSERT_TRUE(pixels.has_value()) << pixels.error().text;
  EXPECT_EQ(pixels->at(10, 10).r, 255);
  EXPECT_EQ(pixels->at(10, 10).a, 255);
  EXPECT_EQ(pixels->at(10, 2).a, 0);
  EXPECT_EQ(pixels->at(10, 17).a, 0);

  auto broken = rasterize_svg("<svg", 8, 8);
  ASSERT_FALSE(broken.has_value());
  EXPECT_TRUE(broken.error().text.starts_with("cannot read the SVG")) << broken.error().text;
  EXPECT_FALSE(rasterize_svg(svg, 0, 8).has_value());
}

}  // namespace
}  // namespace toolkit::gl
