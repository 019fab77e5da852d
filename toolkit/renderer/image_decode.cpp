#include "toolkit/renderer/image_decode.h"

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

namespace toolkit::gl {
namespace {

std::expected<RgbaImage, ImageError> decode_png(std::string_view bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return std::unexpected(ImageError{std::string("cannot read the PNG image: ") + image.message});
  }
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::string message = image.message;
    png_image_free(&image);
    return std::unexpected(ImageError{"cannot read the PNG image: " + message});
  }
  for (std::size_t i = 0; i < out.pixels.size(); i += 4) {
    unsigned a = out.pixels[i + 3];
    for (int c = 0; c < 3; ++c)
      out.pixels[i + c] = static_cast<std::uint8_t>(out.pixels[i + c] * a / 255);
  }
  return out;
}

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

std::expected<RgbaImage, ImageError> decode_jpeg(std::string_view bytes) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr common) {
    auto* e = reinterpret_cast<JpegError*>(common->err);
    common->err->format_message(common, e->message);
    std::longjmp(e->jump, 1);
  };
  RgbaImage out;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return std::unexpected(ImageError{std::string("cannot read the JPEG image: ") + error.message});
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  out.width = static_cast<int>(info.output_width);
  out.height = static_cast<int>(info.output_height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &out.pixels[static_cast<std::size_t>(info.output_scanline) * out.width * 4];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return out;
}

// The text of a failed call's error, which is freed.
std::string take_message(GError* error) {
  if (!error) return "unknown error";
  std::string text = error->message;
  g_error_free(error);
  return text;
}

}  // namespace

std::expected<RgbaImage, ImageError> decode_image(std::string_view bytes) {
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0)
    return decode_png(bytes);
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xff\xd8\xff", 3) == 0)
    return decode_jpeg(bytes);
  return std::unexpected(
      ImageError{"the image is neither PNG nor JPEG; convert it to one of them"});
}

std::expected<RgbaImage, ImageError> rasterize_svg(std::string_view bytes, int width, int height) {
  if (width <= 0 || height <= 0) return std::unexpected(ImageError{"the SVG has no area to fill"});
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, void (*)(void*)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(),
                                &error),
      g_object_unref);
  if (!handle) return std::unexpected(ImageError{"cannot read the SVG: " + take_message(error)});
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> cr(cairo_create(surface.get()), cairo_destroy);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
    return std::unexpected(ImageError{"cannot draw the SVG: " + take_message(error)});
  }
  cairo_surface_flush(surface.get());
  RgbaImage out{width, height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Cairo's ARGB32 is a native-endian 32-bit word, already premultiplied.
      std::uint32_t word;
      std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, 4);
      std::uint8_t* px = &out.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      px[0] = static_cast<std::uint8_t>(word >> 16);
      px[1] = static_cast<std::uint8_t>(word >> 8);
      px[2] = static_cast<std::uint8_t>(word);
      px[3] = static_cast<std::uint8_t>(word >> 24);
    }
  }
  return out;
}

}  // namespace toolkit::gl
