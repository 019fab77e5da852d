#include "testing/gallery/image_compare.h"

#include <algorithm>
#include <cstdlib>

namespace kestrov_gallery {

namespace {

std::uint8_t channel_difference(const std::uint8_t* a, const std::uint8_t* b) {
  int largest = 0;
  for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(int(a[c]) - int(b[c])));
  return static_cast<std::uint8_t>(largest);
}

}  // namespace

ImageDifference compare_images(const toolkit::RgbaImage& shot, const toolkit::RgbaImage& reference,
                               std::uint8_t channel_tolerance) {
  if (shot.width != reference.width || shot.height != reference.height)
    return {.differing_share = 1, .largest_channel_difference = 255, .same_size = false};
  ImageDifference result;
  std::size_t pixels = static_cast<std::size_t>(shot.width) * shot.height;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint8_t d = channel_difference(&shot.pixels[i * 4], &reference.pixels[i * 4]);
    result.largest_channel_difference = std::max(result.largest_channel_difference, d);
    if (d > channel_tolerance) ++differing;
  }
  result.differing_share = pixels ? double(differing) / double(pixels) : 0;
  return result;
}

toolkit::RgbaImage difference_image(const toolkit::RgbaImage& shot,
                                    const toolkit::RgbaImage& reference,
                                    std::uint8_t channel_tolerance) {
  toolkit::RgbaImage out = shot;
  if (shot.width != reference.width || shot.height != reference.height) return out;
  for (std::size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
    if (channel_difference(&shot.pixels[i], &reference.pixels[i]) > channel_tolerance) {
      out.pixels[i] = 255, out.pixels[i + 1] = 0, out.pixels[i + 2] = 0, out.pixels[i + 3] = 255;
    } else {
      for (int c = 0; c < 3; ++c) out.pixels[i + c] = std::uint8_t(128 + out.pixels[i + c] / 2);
    }
  }
  return out;
}

}  // namespace kestrov_gallery
