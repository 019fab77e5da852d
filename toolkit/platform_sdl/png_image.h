#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <vector>

#include "kernel/fs.h"
#include "toolkit/scene/rgba_image.h"

namespace toolkit::sdl {

// The image as a PNG file's bytes (8-bit RGBA, no filtering, zlib-compressed).
std::vector<std::uint8_t> encode_png(const RgbaImage& image);

// Reads back a PNG of the kind encode_png writes (8-bit RGBA, not interlaced); the
// error says what is wrong.
std::expected<RgbaImage, ImageError> decode_png(const std::vector<std::uint8_t>& bytes);

std::expected<void, kestrov_kernel::FileError> write_png(const std::filesystem::path& path,
                                                         const RgbaImage& image);

}  // namespace toolkit::sdl
