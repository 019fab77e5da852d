#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A font as styles and display lists name it, apart from the font system that loads
// faces, so that they need not include it.
namespace toolkit {

using FontId = std::uint32_t;

// An OpenType feature switched on or off for a run, e.g. {"tnum", 1} for figures of
// equal width.
struct FontFeature {
  std::string tag;
  std::uint32_t value = 1;
  friend bool operator==(const FontFeature&, const FontFeature&) = default;
};

struct Font {
  std::string family = "Inter";
  std::uint16_t weight = 400;
  bool italic = false;
  std::vector<FontFeature> features;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace toolkit
