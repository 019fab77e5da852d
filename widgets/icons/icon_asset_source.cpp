#include "widgets/icons/icon_asset_source.h"

#include <algorithm>

#include "widgets/icons/icon_files.h"
#include "widgets/icons/icon_name.h"

namespace widgets {
namespace {

constexpr std::string_view PREFIX = "icons/";
constexpr std::string_view SUFFIX = ".svg";

// Paths sort differently from names ("heart-off" before "heart" once ".svg" follows).
const std::vector<std::string>& sorted_paths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> all;
    for (std::size_t n = 0; n < ICON_COUNT; ++n) {
      all.push_back(icon_asset_path(static_cast<IconName>(n)));
    }
    std::sort(all.begin(), all.end());
    return all;
  }();
  return paths;
}

}  // namespace

std::expected<std::optional<toolkit::AssetBytes>, toolkit::AssetError> IconAssetSource::load(
    std::string_view path) const {
  if (!path.starts_with(PREFIX) || !path.ends_with(SUFFIX)) return std::nullopt;
  path.remove_prefix(PREFIX.size());
  path.remove_suffix(SUFFIX.size());
  auto name = icon_from_name(path);
  if (!name) return std::nullopt;
  return toolkit::AssetBytes::borrowed(icon_file(*name));
}

std::expected<std::vector<std::string>, toolkit::AssetError> IconAssetSource::list(
    std::string_view prefix) const {
  const auto& paths = sorted_paths();
  std::vector<std::string> found;
  for (auto it = std::lower_bound(paths.begin(), paths.end(), prefix);
       it != paths.end() && it->starts_with(prefix); ++it) {
    found.push_back(*it);
  }
  return found;
}

}  // namespace widgets
