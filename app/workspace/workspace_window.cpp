#include "app/workspace/workspace_window.h"

#include "app/kit/app_theme.h"
#include "app/kit/frame_observer.h"
#include "kernel/log.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

std::expected<toolkit::WindowHandle<Workspace>, toolkit::AppError> open_workspace_window_build(
    const toolkit::WindowOptions& options, toolkit::App& app, WorkspaceStartData data) {
  const toolkit::Instant started_at = data.started_at;
  auto opened = app.open_window<Workspace>(options, [&](toolkit::Window& window, toolkit::App& cx) {
    kit::apply_appearance(window, cx, data.appearance);
    kit::install_frame_observer(window);
    return cx.new_entity<Workspace>([&](Workspace::Cx& wcx) {
      return Workspace(std::move(data.core), std::move(data.chat), std::move(data.ui_state),
                       std::move(data.start), window, wcx);
    });
  });
  if (opened && started_at != toolkit::Instant{}) {
    const auto elapsed = std::chrono::steady_clock::now() - started_at;
    kestrov_kernel::log::info(
        "kestrov_ide::workspace", "main window built {} ms after start",
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
  }
  return opened;
}

}  // namespace kestrov_ide::workspace
