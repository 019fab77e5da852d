#include "app/workspace/workspace_window.h"

#include "app/kit/app_theme.h"
#include "app/kit/frame_observer.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

std::expected<toolkit::WindowHandle<Workspace>, toolkit::AppError> open_workspace_window_build(
    const toolkit::WindowOptions& options, toolkit::App& app, WorkspaceStartData data) {
  return app.open_window<Workspace>(options, [&](toolkit::Window& window, toolkit::App& cx) {
    kit::apply_appearance(window, cx, data.appearance);
    kit::install_frame_observer(window);
    return cx.new_entity<Workspace>([&](Workspace::Cx& wcx) {
      return Workspace(std::move(data.core), std::move(data.chat), std::move(data.ui_state),
                       std::move(data.start), window, wcx);
    });
  });
}

}  // namespace kestrov_ide::workspace
