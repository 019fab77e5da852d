#pragma once

#include "toolkit/app/asset_source.h"

namespace widgets {

// The library's icons as assets: "icons/{}.svg" for each of its icon names, served from
// the program's static data without copying. An app hands it to the toolkit as it is, or
// falls back to it from a source of its own.
class IconAssetSource : public toolkit::AssetSource {
 public:
  std::expected<std::optional<toolkit::AssetBytes>, toolkit::AssetError> load(
      std::string_view path) const override;
  // The icon paths that begin with `prefix`, in byte order.
  std::expected<std::vector<std::string>, toolkit::AssetError> list(
      std::string_view prefix) const override;
};

}  // namespace widgets
