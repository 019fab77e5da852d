#include "toolkit/app/entity.h"

#include <utility>

namespace toolkit::detail {

void ReleaseQueue::push(EntityId id) {
  bool first = false;
  {
    std::lock_guard lock(mutex_);
    first = ids_.empty();
    ids_.push_back(id);
  }
  if (first && on_first_) on_first_();
}

std::vector<EntityId> ReleaseQueue::take() {
  std::lock_guard lock(mutex_);
  return std::exchange(ids_, {});
}

EntityRef::~EntityRef() {
  if (auto queue = queue_.lock()) queue->push(id_);
}

}  // namespace toolkit::detail
