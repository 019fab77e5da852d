#include "toolkit/input/focus_handle.h"

#include <atomic>

#include "toolkit/window/window.h"

namespace toolkit {

FocusHandle FocusHandle::allocate() {
  static std::atomic<FocusId> next{1};
  return FocusHandle(next.fetch_add(1, std::memory_order_relaxed));
}

void FocusHandle::focus(Window& window) const {
  window.focus(*this);
}

bool FocusHandle::is_focused(const Window& window) const {
  return window.is_focused(*this);
}

bool FocusHandle::contains_focused(const Window& window) const {
  return window.contains_focused(*this);
}

}  // namespace toolkit
