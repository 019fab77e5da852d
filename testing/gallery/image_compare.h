#pragma once

#include <cstdint>
#include <string>

#include "toolkit/scene/rgba_image.h"

namespace kestrov_gallery {

// How far a shot is from its reference: pixels whose channels differ by more than
// `channel_tolerance`, as a share of all pixels. Different sizes differ everywhere.
struct ImageDifference {
  double differing_share = 0;
  std::uint8_t largest_channel_difference = 0;
  bool same_size = true;
};

ImageDifference compare_images(const toolkit::RgbaImage& shot, const toolkit::RgbaImage& reference,
                               std::uint8_t channel_tolerance);

// Red where the two differ, a faded copy of the shot elsewhere: for a person looking
// at a failed comparison.
toolkit::RgbaImage difference_image(const toolkit::RgbaImage& shot,
                                    const toolkit::RgbaImage& reference,
                                    std::uint8_t channel_tolerance);

}  // namespace kestrov_gallery
