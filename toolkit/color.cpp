#include "toolkit/color.h"

#include <algorithm>

namespace toolkit {

Hsla rgba(std::uint32_t rgb, float alpha) {
  float r = static_cast<float>((rgb >> 16) & 0xff) / 255.0f;
  float g = static_cast<float>((rgb >> 8) & 0xff) / 255.0f;
  float b = static_cast<float>(rgb & 0xff) / 255.0f;
  float max = std::max({r, g, b});
  float min = std::min({r, g, b});
  float l = (max + min) / 2;
  if (max == min) return {0, 0, l, alpha};
  float d = max - min;
  float s = l > 0.5f ? d / (2 - max - min) : d / (max + min);
  float h = 0;
  if (max == r) {
    h = (g - b) / d + (g < b ? 6.0f : 0.0f);
  } else if (max == g) {
    h = (b - r) / d + 2;
  } else {
    h = (r - g) / d + 4;
  }
  return {h / 6, s, l, alpha};
}

}  // namespace toolkit
