#pragma once

#include <expected>
#include <string_view>

#include "toolkit/scene/rgba_image.h"

// Pictures decoded into pixels for textures.
namespace toolkit::gl {

// The pixels of a PNG or JPEG file's bytes (told apart by their signature),
// premultiplied.
std::expected<RgbaImage, ImageError> decode_image(std::string_view bytes);

// An SVG document drawn to fill `width` × `height` device pixels (aspect kept, centred),
// premultiplied.
std::expected<RgbaImage, ImageError> rasterize_svg(std::string_view bytes, int width, int height);

}  // namespace toolkit::gl
