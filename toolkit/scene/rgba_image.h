#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

// Pixels in rows from the top, four bytes (red, green, blue, alpha) each. Whether the
// colours are premultiplied by alpha is up to whoever makes the image: decoded pictures
// for textures are, screenshots and PNG files are not.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  struct Pixel {
    std::uint8_t r, g, b, a;
    friend bool operator==(const Pixel&, const Pixel&) = default;
  };
  Pixel at(int x, int y) const {
    auto* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

// Why an image could not be read or drawn, with a text that names what is wrong with the
// file: "the PNG file is cut short", "cannot read the JPEG image: Not a JPEG file".
struct ImageError {
  std::string text;
  friend bool operator==(const ImageError&, const ImageError&) = default;
};

}  // namespace toolkit
