// The real main window at 1920 × 1080 on the test platform, with a data folder of its own,
// for the benchmarks of the Workspace's pages.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <utility>

#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"
#include "toolkit/window/window.h"

namespace bench_pages {

class WorkspacePage {
 public:
  using Workspace = kestrov_ide::workspace::Workspace;

  WorkspacePage() : env_({{"KESTROV_HOME", home_.path().c_str()}}) {
    kestrov_ide::workspace::StartRequest start;
    start.stores_folder = home_.path() / "ide";
    auto opened = kestrov_ide::workspace::open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1920, 1080}}), app_,
        kestrov_ide::workspace::WorkspaceStartData{.start = std::move(start)});
    if (!opened) return;
    handle_ = std::make_unique<toolkit::WindowHandle<Workspace>>(*opened);
    app_.run_until_parked();
  }

  bool opened() const { return handle_ != nullptr; }

  // Runs `f(ws, window, cx)` on the window's Workspace.
  template <class F>
  void update(F f) {
    (void)handle_->update(app_, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      f(ws, window, cx);
      return 0;
    });
  }
  void draw() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  toolkit::Window& window() {
    toolkit::Window* found = nullptr;
    update([&](Workspace&, toolkit::Window& window, Workspace::Cx&) { found = &window; });
    return *found;
  }
  toolkit::TestApp& app() { return app_; }
  // Frames drawn over ten seconds of the virtual clock, drawing every 100 ms as a window
  // would when asked.
  std::size_t frames_in_ten_seconds() {
    const std::size_t before = window().frames_drawn();
    for (int i = 0; i < 100; ++i) {
      app_.advance_clock(std::chrono::milliseconds(100));
      draw();
    }
    return window().frames_drawn() - before;
  }
  toolkit::AnyWindowHandle handle() const { return toolkit::AnyWindowHandle(*handle_); }
  const kestrov_kernel::TempDir& home() const { return home_; }

 private:
  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_;
  toolkit::TestApp app_;
  std::unique_ptr<toolkit::WindowHandle<Workspace>> handle_;
};

}  // namespace bench_pages
