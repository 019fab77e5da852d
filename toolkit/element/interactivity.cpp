#include "toolkit/element/interactivity.h"

namespace toolkit {

std::vector<std::size_t> hit_test(const std::vector<Hitbox>& hitboxes, Point position) {
  std::vector<std::size_t> hits;
  for (std::size_t i = hitboxes.size(); i-- > 0;) {
    if (!hitboxes[i].contains(position)) continue;
    hits.push_back(i);
    if (hitboxes[i].blocks) break;
  }
  return hits;
}

PathSet hit_paths(const std::vector<Hitbox>& hitboxes, const std::vector<std::size_t>& hits) {
  PathSet paths;
  for (std::size_t hit : hits) {
    if (!hitboxes[hit].path.empty()) paths.emplace(hitboxes[hit].path);
  }
  return paths;
}

}  // namespace toolkit
