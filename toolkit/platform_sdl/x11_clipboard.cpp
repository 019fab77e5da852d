#include "toolkit/platform_sdl/x11_clipboard.h"

#include <algorithm>
#include <array>

#include "toolkit/platform_sdl/uri_list.h"

namespace toolkit::sdl {

namespace {

constexpr std::string_view kClipboard = "CLIPBOARD";
constexpr std::array<std::string_view, 4> kTextTargets{"UTF8_STRING", "text/plain;charset=utf-8",
                                                       "STRING", "text/plain"};
constexpr std::string_view kUriList = "text/uri-list";
constexpr std::string_view kCopiedFiles = "x-special/gnome-copied-files";
// The order pictures are taken in when the owner offers several forms of one.
constexpr std::array<ClipboardImageFormat, 7> kImagePreference{
    ClipboardImageFormat::png, ClipboardImageFormat::jpeg, ClipboardImageFormat::webp,
    ClipboardImageFormat::gif, ClipboardImageFormat::tiff, ClipboardImageFormat::bmp,
    ClipboardImageFormat::svg};

Bytes bytes_of(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

void offer_text(std::map<std::string, Bytes>& targets, std::string_view text) {
  for (auto target : kTextTargets) targets.emplace(target, bytes_of(text));
}

}  // namespace

std::map<std::string, Bytes> clipboard_targets(const ClipboardItem& item) {
  std::map<std::string, Bytes> targets;
  if (auto text = item.text()) offer_text(targets, *text);
  for (const auto& image : item.images()) {
    targets.emplace(std::string(mime_type(image.format)), image.bytes);
  }
  if (auto paths = item.paths(); !paths.empty()) {
    targets.emplace(kUriList, bytes_of(format_uri_list(paths)));
    targets.emplace(kCopiedFiles, bytes_of(format_copied_files(paths)));
    std::string lines;
    for (const auto& path : paths) lines += (lines.empty() ? "" : "\n") + path;
    if (!item.text()) offer_text(targets, lines);
  }
  return targets;
}

bool write_x11_clipboard(X11Selections& selections, const ClipboardItem& item) {
  return selections.own(kClipboard, clipboard_targets(item));
}

std::optional<ClipboardItem> read_x11_clipboard(X11Selections& selections) {
  auto offered = selections.targets(kClipboard);
  if (!offered) return std::nullopt;
  auto has = [&](std::string_view target) {
    return std::find(offered->begin(), offered->end(), target) != offered->end();
  };
  ClipboardItem item;
  for (auto format : kImagePreference) {
    if (!has(mime_type(format))) continue;
    if (auto bytes = selections.convert(kClipboard, mime_type(format)); bytes && !bytes->empty()) {
      item.entries.push_back(ClipboardImage::from_bytes(format, std::move(*bytes)));
      break;
    }
  }
  std::vector<std::string> paths;
  if (has(kUriList)) {
    if (auto bytes = selections.convert(kClipboard, kUriList)) {
      paths = parse_uri_list({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    }
  }
  if (paths.empty() && has(kCopiedFiles)) {
    if (auto bytes = selections.convert(kClipboard, kCopiedFiles)) {
      paths = parse_copied_files({reinterpret_cast<const char*>(bytes->data()), bytes->size()});
    }
  }
  if (!paths.empty()) {
    item.entries.push_back(ClipboardPaths{std::move(paths)});
  } else {
    for (auto target : kTextTargets) {
      if (!has(target)) continue;
      if (auto bytes = selections.convert(kClipboard, target)) {
        item.entries.push_back(ClipboardString{std::string(bytes->begin(), bytes->end())});
        break;
      }
    }
  }
  if (item.entries.empty()) return std::nullopt;
  return item;
}

}  // namespace toolkit::sdl
