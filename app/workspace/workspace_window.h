#pragma once

#include <expected>
#include <string>

#include "app/settings/persisted_ui_state.h"
#include "app/workspace/workspace.h"
#include "toolkit/async/clock.h"
#include "toolkit/error.h"
#include "toolkit/forward.h"

namespace kestrov_ide::workspace {

// What the main window starts from.
struct WorkspaceStartData {
  settings::PersistedUiState ui_state;
  // The stored appearance: "dark", "light", or anything else to follow the desktop.
  std::string appearance;
  // When the program started; the window notes how long it took to build.
  toolkit::Instant started_at{};
  StartRequest start;
  Workspace::CoreHandle core;
  Workspace::ChatHandle chat;
};

// Opens the main window with `options`: builds its `Workspace`, applies the appearance and
// runs the animations' after-frame observer on it. The toolkit's error when the window
// cannot be opened.
std::expected<toolkit::WindowHandle<Workspace>, toolkit::AppError> open_workspace_window_build(
    const toolkit::WindowOptions& options, toolkit::App& app, WorkspaceStartData data);

}  // namespace kestrov_ide::workspace
