#pragma once

#include <optional>
#include <vector>

namespace kestrov_kernel {

// Removes and returns the last entry whose flag is set; the entries after it keep
// their order. None when no entry is flagged.
template <class T, class IsFlagged>
std::optional<T> take_last_flagged_entry(std::vector<T>& list, IsFlagged is_flagged) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (is_flagged(*it)) {
      T taken = std::move(*it);
      list.erase(std::next(it).base());
      return taken;
    }
  }
  return std::nullopt;
}

}  // namespace kestrov_kernel
