#include "toolkit/input/clipboard.h"

#include <array>
#include <utility>

namespace toolkit {

namespace {
constexpr std::array<std::pair<ClipboardImageFormat, std::string_view>, 7> MIME_TYPES{{
    {ClipboardImageFormat::Png, "image/png"},
    {ClipboardImageFormat::Jpeg, "image/jpeg"},
    {ClipboardImageFormat::Webp, "image/webp"},
    {ClipboardImageFormat::Gif, "image/gif"},
    {ClipboardImageFormat::Svg, "image/svg+xml"},
    {ClipboardImageFormat::Bmp, "image/bmp"},
    {ClipboardImageFormat::Tiff, "image/tiff"},
}};

// FNV-1a: cheap, and stable across runs.
std::uint64_t hash_bytes(const std::vector<std::uint8_t>& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}
}  // namespace

std::string_view mime_type(ClipboardImageFormat format) {
  for (auto [known, type] : MIME_TYPES) {
    if (known == format) return type;
  }
  return "image/png";
}

std::optional<ClipboardImageFormat> clipboard_image_format(std::string_view type) {
  for (auto [format, known] : MIME_TYPES) {
    if (known == type) return format;
  }
  if (type == "image/jpg") return ClipboardImageFormat::Jpeg;
  return std::nullopt;
}

ClipboardImage ClipboardImage::from_bytes(ClipboardImageFormat format,
                                          std::vector<std::uint8_t> bytes) {
  std::uint64_t id = hash_bytes(bytes);
  return {format, std::move(bytes), id};
}

ClipboardItem ClipboardItem::from_text(std::string text) {
  return {{ClipboardString{std::move(text)}}};
}

std::optional<std::string> ClipboardItem::text() const {
  for (const auto& entry : entries) {
    if (auto* text = std::get_if<ClipboardString>(&entry)) return text->text;
  }
  return std::nullopt;
}

std::vector<ClipboardImage> ClipboardItem::images() const {
  std::vector<ClipboardImage> out;
  for (const auto& entry : entries) {
    if (auto* image = std::get_if<ClipboardImage>(&entry)) out.push_back(*image);
  }
  return out;
}

std::vector<std::string> ClipboardItem::paths() const {
  std::vector<std::string> out;
  for (const auto& entry : entries) {
    if (auto* paths = std::get_if<ClipboardPaths>(&entry)) {
      out.insert(out.end(), paths->paths.begin(), paths->paths.end());
    }
  }
  return out;
}

}  // namespace toolkit
