#include "toolkit/platform_sdl/x11_clipboard.h"

#include <algorithm>
#include <array>

#include "toolkit/platform_sdl/uri_list.h"

namespace toolkit::sdl {

namespace {

constexpr std::string_view CLIPBOARD = "CLIPBOARD";
constexpr std::array<std::string_view, 4> TEXT_TARGETS{"UTF8_STRING", "text/plain;charset=utf-8",
                                                       "STRING", "text/plain"};
constexpr std::string_view URI_LIST = "text/uri-list";
constexpr std::string_view COPIED_FILES = "x-special/gnome-copied-files";
// The order pictures are taken in when the owner offers several forms of one.
constexpr std::array<ClipboardImageFormat, 7> IMAGE_PREFERENCE{
    ClipboardImageFormat::Png, ClipboardImageFormat::Jpeg, ClipboardImageFormat::Webp,
    ClipboardImageFormat::Gif, ClipboardImageFormat::Tiff, ClipboardImageFormat::Bmp,
    ClipboardImageFormat::Svg};

std::shared_ptr<const Bytes> bytes_of(std::string_view text) {
  return std::make_shared<const Bytes>(text.begin(), text.end());
}

// One buffer serves every name text is asked for under.
void offer_text(SelectionTargets& targets, std::string_view text) {
  auto bytes = bytes_of(text);
  for (auto target : TEXT_TARGETS) targets.emplace(target, bytes);
}

}  // namespace

SelectionTargets clipboard_targets(const ClipboardItem& item) {
  SelectionTargets targets;
  auto text = item.text();
  if (text) offer_text(targets, *text);
  for (const auto& entry : item.entries) {
    if (auto* image = std::get_if<ClipboardImage>(&entry)) {
      targets.emplace(mime_type(image->format), std::make_shared<const Bytes>(image->bytes));
    }
  }
  if (auto paths = item.paths(); !paths.empty()) {
    targets.emplace(URI_LIST, bytes_of(format_uri_list(paths)));
    targets.emplace(COPIED_FILES, bytes_of(format_copied_files(paths)));
    std::string lines;
    for (const auto& path : paths) lines += (lines.empty() ? "" : "\n") + path;
    if (!text) offer_text(targets, lines);
  }
  return targets;
}

bool write_x11_clipboard(X11Selections& selections, const ClipboardItem& item) {
  return selections.own(CLIPBOARD, clipboard_targets(item));
}

std::optional<ClipboardItem> read_x11_clipboard(X11Selections& selections) {
  auto offered = selections.targets(CLIPBOARD);
  if (!offered) return std::nullopt;
  auto has = [&](std::string_view target) {
    return std::find(offered->begin(), offered->end(), target) != offered->end();
  };
  // The selection as text, when its owner offers `target`.
  auto text_of = [&](std::string_view target) -> std::optional<std::string> {
    if (!has(target)) return std::nullopt;
    auto bytes = selections.convert(CLIPBOARD, target);
    if (!bytes) return std::nullopt;
    return std::string(as_text(*bytes));
  };
  ClipboardItem item;
  for (auto format : IMAGE_PREFERENCE) {
    if (!has(mime_type(format))) continue;
    if (auto bytes = selections.convert(CLIPBOARD, mime_type(format)); bytes && !bytes->empty()) {
      item.entries.push_back(ClipboardImage::from_bytes(format, std::move(*bytes)));
      break;
    }
  }
  std::vector<std::string> paths;
  if (auto list = text_of(URI_LIST)) paths = parse_uri_list(*list);
  if (paths.empty()) {
    if (auto files = text_of(COPIED_FILES)) paths = parse_copied_files(*files);
  }
  if (!paths.empty()) {
    item.entries.push_back(ClipboardPaths{std::move(paths)});
  } else {
    for (auto target : TEXT_TARGETS) {
      if (auto text = text_of(target)) {
        item.entries.push_back(ClipboardString{std::move(*text)});
        break;
      }
    }
  }
  if (item.entries.empty()) return std::nullopt;
  return item;
}

}  // namespace toolkit::sdl
