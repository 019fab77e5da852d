#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace toolkit::sdl {

// Pixels in rows from the top, four bytes (red, green, blue, alpha) each.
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

// The image as a PNG file's bytes (8-bit RGBA, no filtering, zlib-compressed).
std::vector<std::uint8_t> encode_png(const RgbaImage& image);

// Reads back a PNG of the kind encode_png writes (8-bit RGBA, not interlaced); the
// error says what is wrong.
std::expected<RgbaImage, std::string> decode_png(const std::vector<std::uint8_t>& bytes);

std::expected<void, std::string> write_png(const std::filesystem::path& path,
                                           const RgbaImage& image);

}  // namespace toolkit::sdl
