#include "app/workspace/view_states.h"

#include <atomic>

#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

std::uint64_t next_view_id() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

ImageViewerState new_image_viewer_state() {
  return ImageViewerState{.id = next_view_id(), .focus = toolkit::Window::focus_handle()};
}

SessionListState new_session_list_state(const std::filesystem::path& folder) {
  SessionListState state;
  state.name = folder.string();
  state.id = next_view_id();
  return state;
}

}  // namespace kestrov_ide::workspace
