#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

// Pictures decoded into pixels for textures.
namespace toolkit::gl {

// Premultiplied RGBA, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A PNG or JPEG file's bytes (told apart by their signature).
std::expected<Pixels, std::string> decode_image(std::string_view bytes);

// An SVG document drawn to fill `width` × `height` device pixels (aspect kept, centred).
std::expected<Pixels, std::string> rasterize_svg(std::string_view bytes, int width, int height);

}  // namespace toolkit::gl
