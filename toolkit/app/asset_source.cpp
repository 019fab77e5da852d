#include "toolkit/app/asset_source.h"

namespace toolkit {

MemoryAssetSource& MemoryAssetSource::add(std::string path, std::string_view bytes) {
  files_.insert_or_assign(std::move(path), bytes);
  return *this;
}

std::expected<std::optional<AssetBytes>, AssetError> MemoryAssetSource::load(
    std::string_view path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return AssetBytes::borrowed(it->second);
}

std::expected<std::vector<std::string>, AssetError> MemoryAssetSource::list(
    std::string_view prefix) const {
  std::vector<std::string> paths;
  for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix);
       ++it) {
    paths.push_back(it->first);
  }
  return paths;
}

}  // namespace toolkit
