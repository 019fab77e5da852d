#include "toolkit/platform_sdl/png_image.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace toolkit::sdl {

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

std::uint32_t get_u32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

void put_chunk(std::vector<std::uint8_t>& out, std::string_view type,
               const std::vector<std::uint8_t>& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  std::size_t type_at = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + type_at, static_cast<uInt>(out.size() - type_at));
  put_u32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encode_png(const RgbaImage& image) {
  std::vector<std::uint8_t> out(SIGNATURE.begin(), SIGNATURE.end());

  std::vector<std::uint8_t> header;
  put_u32(header, static_cast<std::uint32_t>(image.width));
  put_u32(header, static_cast<std::uint32_t>(image.height));
  // 8 bits per channel, colour type 6 (RGBA), deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  put_chunk(out, "IHDR", header);

  // Each row starts with its filter type (0: none).
  std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((row_bytes + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    auto* row = image.pixels.data() + y * row_bytes;
    raw.insert(raw.end(), row, row + row_bytes);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);
  packed.resize(packed_size);
  put_chunk(out, "IDAT", packed);
  put_chunk(out, "IEND", {});
  return out;
}

std::expected<RgbaImage, ImageError> decode_png(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < SIGNATURE.size() ||
      std::memcmp(bytes.data(), SIGNATURE.data(), SIGNATURE.size()) != 0) {
    return std::unexpected(ImageError{"not a PNG file"});
  }
  RgbaImage image;
  std::vector<std::uint8_t> packed;
  std::size_t at = SIGNATURE.size();
  bool ended = false;
  while (!ended) {
    if (at + 12 > bytes.size()) return std::unexpected(ImageError{"the PNG file is cut short"});
    std::uint32_t length = get_u32(&bytes[at]);
    if (length > bytes.size() - at - 12)
      return std::unexpected(ImageError{"the PNG file is cut short"});
    std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
    const std::uint8_t* data = &bytes[at + 8];
    uLong crc = crc32(0, &bytes[at + 4], length + 4);
    if (crc != get_u32(data + length)) return std::unexpected(ImageError{"a PNG chunk is damaged"});
    if (type == "IHDR") {
      if (length != 13) return std::unexpected(ImageError{"the PNG header is malformed"});
      image.width = static_cast<int>(get_u32(data));
      image.height = static_cast<int>(get_u32(data + 4));
      if (data[8] != 8 || data[9] != 6 || data[12] != 0) {
        return std::unexpected(
            ImageError{"only 8-bit RGBA PNG files without interlacing are read"});
      }
      if (image.width <= 0 || image.height <= 0 || image.width > 1 << 15 ||
          image.height > 1 << 15) {
        return std::unexpected(ImageError{"the PNG image size is out of range"});
      }
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + length;
  }
  if (image.width == 0) return std::unexpected(ImageError{"the PNG file has no header"});

  std::size_t row_bytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw((row_bytes + 1) * image.height);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      raw_size != raw.size()) {
    return std::unexpected(ImageError{"the PNG pixel data is damaged"});
  }
  image.pixels.resize(row_bytes * image.height);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = &raw[y * (row_bytes + 1)];
    std::uint8_t* dest = &image.pixels[y * row_bytes];
    const std::uint8_t* above = y > 0 ? dest - row_bytes : nullptr;
    std::uint8_t filter = row[0];
    for (std::size_t i = 0; i < row_bytes; ++i) {
      int left = i >= 4 ? dest[i - 4] : 0;
      int up = above ? above[i] : 0;
      int up_left = above && i >= 4 ? above[i - 4] : 0;
      int predictor = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          predictor = left;
          break;
        case 2:
          predictor = up;
          break;
        case 3:
          predictor = (left + up) / 2;
          break;
        case 4: {
          int p = left + up - up_left;
          int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
          predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : up_left;
          break;
        }
        default:
          return std::unexpected(ImageError{"the PNG pixel data uses an unknown filter"});
      }
      dest[i] = static_cast<std::uint8_t>(row[1 + i] + predictor);
    }
  }
  return image;
}

std::expected<void, kestrov_kernel::FileError> write_png(const std::filesystem::path& path,
                                                         const RgbaImage& image) {
  auto bytes = encode_png(image);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) {
    return std::unexpected(kestrov_kernel::FileError{
        "could not write " + path.string() + ": check that its folder exists and is writable"});
  }
  return {};
}

}  // namespace toolkit::sdl
