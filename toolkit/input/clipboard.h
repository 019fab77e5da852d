#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace toolkit {

enum class ClipboardImageFormat { Png, Jpeg, Webp, Gif, Svg, Bmp, Tiff };

// The MIME type other programs offer the format under ("image/png").
std::string_view mime_type(ClipboardImageFormat format);
std::optional<ClipboardImageFormat> clipboard_image_format(std::string_view mime_type);

// A picture on the clipboard: its encoded bytes, and an id that is equal for equal
// bytes (a hash), to tell pasted pictures apart.
struct ClipboardImage {
  ClipboardImageFormat format = ClipboardImageFormat::Png;
  std::vector<std::uint8_t> bytes;
  std::uint64_t id = 0;

  static ClipboardImage from_bytes(ClipboardImageFormat format, std::vector<std::uint8_t> bytes);
  bool operator==(const ClipboardImage&) const = default;
};

struct ClipboardString {
  std::string text;
  bool operator==(const ClipboardString&) const = default;
};

// Files copied in a file manager: their absolute local paths.
struct ClipboardPaths {
  std::vector<std::string> paths;
  bool operator==(const ClipboardPaths&) const = default;
};

using ClipboardEntry = std::variant<ClipboardString, ClipboardImage, ClipboardPaths>;

// What the clipboard holds: one or more entries of different kinds.
struct ClipboardItem {
  std::vector<ClipboardEntry> entries;

  static ClipboardItem from_text(std::string text);
  // The first text entry.
  std::optional<std::string> text() const;
  std::vector<ClipboardImage> images() const;
  // The paths of every path entry.
  std::vector<std::string> paths() const;
  bool operator==(const ClipboardItem&) const = default;
};

}  // namespace toolkit
