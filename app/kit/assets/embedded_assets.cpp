#include "app/kit/assets/embedded_assets.h"

#include "app/kit/assets/own_files.h"
#include "kernel/text.h"
#include "widgets/icons/icon_asset_source.h"

namespace kestrov_ide::kit {
namespace {

constexpr std::string_view DECLARED_STROKE = "stroke-width=\"2\"";
constexpr std::string_view DRAWN_STROKE = "stroke-width=\"1.75\"";

// The source holds no state but its fallback, so one serves every caller and thread.
const toolkit::AssetSource& shared_source() {
  static const EmbeddedAssetSource source;
  return source;
}

}  // namespace

EmbeddedAssetSource::EmbeddedAssetSource()
    : EmbeddedAssetSource(std::make_shared<widgets::IconAssetSource>()) {}

EmbeddedAssetSource::EmbeddedAssetSource(std::shared_ptr<const toolkit::AssetSource> library)
    : library_(std::move(library)) {}

AssetLoad EmbeddedAssetSource::load(std::string_view path) const {
  std::optional<toolkit::AssetBytes> found;
  if (auto own = own_file(path)) {
    found = toolkit::AssetBytes::borrowed(*own);
  } else if (path.starts_with("providers/")) {
    // A logo the app does not carry is missing: the library has none to offer.
    return std::nullopt;
  } else {
    auto loaded = library_->load(path);
    if (!loaded || !*loaded) return loaded;
    found = std::move(**loaded);
  }
  if (path.starts_with("icons/")) return thin_icon_strokes(std::move(*found));
  return found;
}

std::expected<std::vector<std::string>, toolkit::AssetError> EmbeddedAssetSource::list(
    std::string_view prefix) const {
  return library_->list(prefix);
}

toolkit::AssetBytes thin_icon_strokes(toolkit::AssetBytes bytes) {
  std::string_view text = bytes.view();
  std::size_t at = text.find(DECLARED_STROKE);
  if (at == std::string_view::npos || kestrov_kernel::first_invalid_utf8(text)) return bytes;
  std::string thinner;
  thinner.reserve(text.size() + 8);
  std::size_t from = 0;
  for (; at != std::string_view::npos; at = text.find(DECLARED_STROKE, from)) {
    thinner.append(text, from, at - from).append(DRAWN_STROKE);
    from = at + DECLARED_STROKE.size();
  }
  thinner.append(text, from);
  return toolkit::AssetBytes::owned(std::move(thinner));
}

std::shared_ptr<toolkit::AssetSource> app_asset_source() {
  return std::make_shared<EmbeddedAssetSource>();
}

AssetLoad embedded_asset_load(std::string_view path) {
  return shared_source().load(path);
}

std::expected<std::vector<std::string>, toolkit::AssetError> embedded_asset_list(
    std::string_view prefix) {
  return shared_source().list(prefix);
}

}  // namespace kestrov_ide::kit
