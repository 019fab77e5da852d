#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/sessions/session_index.h"
#include "toolkit/input/focus_handle.h"

// Per-view records the main window keeps from its start: the image viewer's and one per
// project group of the session list. Their views fill them in.
namespace kestrov_ide::workspace {

// A fresh number for a view record, from one counter the whole process shares.
std::uint64_t next_view_id();

struct ImageViewerState {
  std::uint64_t id = 0;
  toolkit::FocusHandle focus;
  std::int64_t shown = -1;
  std::int64_t hovered = -1;
};

// An empty image viewer with its own id and focus handle.
ImageViewerState new_image_viewer_state();

// The session list of one project folder.
struct SessionListState {
  // The folder's path as text.
  std::string name;
  // That project's sessions, in display order.
  std::vector<kestrov_ide::sessions::SessionSummary> sessions;
  std::uint64_t id = 0;
  std::int64_t selected = -1;
  std::int64_t anchor = -2;
  bool expanded = true;
};

// The group state of `folder`: named by its path, nothing selected, expanded.
SessionListState new_session_list_state(const std::filesystem::path& folder);

}  // namespace kestrov_ide::workspace
