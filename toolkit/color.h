#pragma once

#include <cstdint>

namespace toolkit {

// A colour as hue (a fraction of a turn), saturation, lightness and alpha, each 0..1.
struct Hsla {
  float h = 0;
  float s = 0;
  float l = 0;
  float a = 0;

  bool is_transparent() const { return a <= 0; }
  // The colour with its alpha multiplied by `factor`.
  Hsla fade(float factor) const { return {h, s, l, a * factor}; }
  friend bool operator==(const Hsla&, const Hsla&) = default;
};

constexpr Hsla hsla(float h, float s, float l, float a) {
  return {h, s, l, a};
}

// 0xRRGGBB at the given alpha.
Hsla rgba(std::uint32_t rgb, float alpha);
inline Hsla rgb(std::uint32_t rgb) {
  return rgba(rgb, 1.0f);
}
inline Hsla transparent_black() {
  return {};
}

}  // namespace toolkit
