#pragma once

#include <memory>

#include "toolkit/app/asset_source.h"

namespace kestrov_ide::kit {

// What loading an asset gives: an error, nothing (no such asset), or its bytes.
using AssetLoad = std::expected<std::optional<toolkit::AssetBytes>, toolkit::AssetError>;

// The app's asset source. Its own files come first; a provider logo it lacks is missing
// rather than looked up elsewhere; every other path goes to the widget library's icons.
// Icons, own or the library's, come back with a thinner stroke than their files declare.
class EmbeddedAssetSource : public toolkit::AssetSource {
 public:
  // Falls back to the widget library's icon set.
  EmbeddedAssetSource();
  // Falls back to `library` (tests give one that records what it is asked).
  explicit EmbeddedAssetSource(std::shared_ptr<const toolkit::AssetSource> library);

  AssetLoad load(std::string_view path) const override;
  // The library's icon paths that begin with `prefix`; the own files are not listed.
  std::expected<std::vector<std::string>, toolkit::AssetError> list(
      std::string_view prefix) const override;

 private:
  std::shared_ptr<const toolkit::AssetSource> library_;
};

// An icon's strokes drawn at 1.75 where the file says 2: valid UTF-8 holding
// `stroke-width="2"` comes back rewritten (owned); anything else comes back as it was.
toolkit::AssetBytes thin_icon_strokes(toolkit::AssetBytes bytes);

// The source the start-up hands to the toolkit.
std::shared_ptr<toolkit::AssetSource> app_asset_source();

// One load or listing through the app's source.
AssetLoad embedded_asset_load(std::string_view path);
std::expected<std::vector<std::string>, toolkit::AssetError> embedded_asset_list(
    std::string_view prefix);

}  // namespace kestrov_ide::kit
