#pragma once

// The main window without a core, its keys installed and its root focused, for the tests
// of its actions, its Escape and its click listeners.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "app/actions/actions.h"
#include "app/keys/key_bindings.h"
#include "app/settings/persisted_ui_state.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/paths.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace::testing {

// The main window without a core over a 1400 × 900 window, its keys installed and the
// root of the window focused.
class WindowActionsTest : public ::testing::Test {
 protected:
  WindowActionsTest() : env_({{"KESTROV_HOME", home_.path().c_str()}}) {
    std::filesystem::create_directories(home_.path() / "ide");
    install_key_bindings(app_, {});
    WorkspaceStartData data{.start = {.stores_folder = home_.path() / "ide"}};
    auto opened = open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1400, 900}}), app_, std::move(data));
    if (!opened) throw std::runtime_error(opened.error().text);
    handle_.emplace(*opened);
    (void)handle_->update(app_, [](Workspace& ws, toolkit::Window& window, Workspace::Cx&) {
      window.focus(ws.focus_handle_);
    });
    settle();
  }

  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  template <class F>
  auto with(F f) {
    auto result = handle_->update(app_, [&](Workspace& ws, toolkit::Window& window,
                                            Workspace::Cx& cx) { return f(ws, window, cx); });
    if (!result) throw std::runtime_error("the window is gone");
    if constexpr (!std::is_void_v<typename decltype(result)::value_type>) return *result;
  }
  // Runs `f` on the window's state, then lets the window redraw.
  template <class F>
  void change(F f) {
    with([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      f(ws, window, cx);
      cx.notify();
    });
    settle();
  }
  toolkit::Window& window() {
    return *with([](Workspace&, toolkit::Window& window, Workspace::Cx&) { return &window; });
  }
  template <class A>
  void dispatch(A action) {
    window().dispatch_action(toolkit::BoxedAction(action), app_);
    settle();
  }
  void press(std::string_view keys) {
    EXPECT_TRUE(app_.simulate_keystroke(*handle_, keys)) << keys;
    settle();
  }
  const Workspace& ws() {
    return *with([](Workspace& ws, toolkit::Window&, Workspace::Cx&) { return &ws; });
  }
  std::optional<std::string> notice() {
    const auto& shown = ws().notice_;
    return shown ? std::optional(shown->text) : std::nullopt;
  }
  std::filesystem::path state_file() const {
    return *kestrov_kernel::ide_data_dir() / "state.json";
  }
  // What state.json holds now; none when it was not written.
  std::optional<settings::PersistedUiState> saved_state() {
    if (!std::filesystem::exists(state_file())) return std::nullopt;
    return settings::PersistedUiState::load();
  }

  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_;
  toolkit::TestApp app_;
  std::optional<toolkit::WindowHandle<Workspace>> handle_;
};

}  // namespace kestrov_ide::workspace::testing
