#include "toolkit/platform_sdl/png_image.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace toolkit::sdl {
namespace {

RgbaImage gradient(int width, int height) {
  RgbaImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.insert(image.pixels.end(),
                          {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 60),
                           static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(255 - x)});
    }
  }
  return image;
}

TEST(PngImage, RoundTripsPixelsRowsAndSizes) {
  for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {3, 5}, {64, 2}}) {
    auto image = gradient(w, h);
    auto bytes = encode_png(image);
    ASSERT_EQ(bytes[1], 'P');
    auto back = decode_png(bytes);
    ASSERT_TRUE(back.has_value()) << back.error().text;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, h);
    EXPECT_EQ(back->pixels, image.pixels);
  }
}

TEST(PngImage, DecodesFilteredRows) {
  // A 2x2 image written with the Sub filter on the first row and Paeth on the second,
  // as other encoders write them.
  std::vector<std::uint8_t> raw = {1, 10, 20, 30, 255, 5, 5, 5, 0, 4, 1, 1, 1, 1, 1, 1, 1, 1};
  std::vector<std::uint8_t> header = {0, 0, 0, 2, 0, 0, 0, 2, 8, 6, 0, 0, 0};
  auto chunk = [](std::vector<std::uint8_t>& out, std::string_view type,
                  const std::vector<std::uint8_t>& data) {
    auto n = static_cast<std::uint32_t>(data.size());
    out.insert(out.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                           static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    std::size_t at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    auto crc = static_cast<std::uint32_t>(crc32(0, out.data() + at, out.size() - at));
    out.insert(out.end(),
               {static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)});
  };
  uLongf packed_size = compressBound(raw.size());
  std::vector<std::uint8_t> packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), raw.size());
  packed.resize(packed_size);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});

  auto image = decode_png(png);
  ASSERT_TRUE(image.has_value()) << image.error().text;
  EXPECT_EQ(image->at(0, 0), (RgbaImage::Pixel{10, 20, 30, 255}));
  EXPECT_EQ(image->at(1, 0), (RgbaImage::Pixel{15, 25, 35, 255}));
  // Paeth: the pixel above wins for the first pixel, then the nearest predictor.
  EXPECT_EQ(image->at(0, 1), (RgbaImage::Pixel{11, 21, 31, 0}));
  EXPECT_EQ(image->at(1, 1), (RgbaImage::Pixel{16, 26, 36, 1}));
}

TEST(PngImage, RefusesDamagedFiles) {
  auto bytes = encode_png(gradient(4, 4));
  EXPECT_EQ(decode_png({1, 2, 3}).error().text, "not a PNG file");
  auto cut = bytes;
  cut.resize(cut.size() - 20);
  EXPECT_EQ(decode_png(cut).error().text, "the PNG file is cut short");
  auto flipped = bytes;
  flipped[40] ^= 0xFF;
  EXPECT_EQ(decode_png(flipped).error().text, "a PNG chunk is damaged");
}

}  // namespace
}  // namespace toolkit::sdl
