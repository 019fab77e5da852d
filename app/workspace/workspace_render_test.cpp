#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/actions/action_table.h"
#include "app/kit/motion.h"
#include "app/settings/persisted_ui_state.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_window.h"
#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "toolkit/app/test_app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;

// The main window over a 1400 × 900 window with a data folder of its own and a project
// open on the local core, which does not run.
class WorkspaceRenderTest : public ::testing::Test {
 protected:
  WorkspaceRenderTest() : env_({{"KESTROV_HOME", home_.path().c_str()}}) {
    fs::create_directories(home_.path() / "ide");
    kit::animations_paused = false;
    settings::PersistedUiState state;
    state.right_hidden = false;
    WorkspaceStartData data{.ui_state = state, .start = {.stores_folder = home_.path() / "ide"}};
    auto opened = open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1400, 900}}), app_, std::move(data));
    if (!opened) throw std::runtime_error(opened.error().text);
    handle_.emplace(*opened);
    (void)handle_->update(app_, [&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.current_folder_ = home_.path();
      ws.engine_kind_ = kestrov_ide_engine::api::EngineKind::Core;
      cx.notify();
    });
    settle();
    // The composer's toolbar folds to the width it measured in the first frame.
    settle();
  }
  ~WorkspaceRenderTest() override { kit::animations_paused = false; }

  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  // Runs `f(Workspace&, Window&, Cx&)` in an update of the window; its result, if any.
  template <class F>
  auto with(F f) {
    auto result = handle_->update(app_, [&](Workspace& ws, toolkit::Window& window,
                                            Workspace::Cx& cx) { return f(ws, window, cx); });
    if (!result) throw std::runtime_error("the window is gone");
    if constexpr (!std::is_void_v<typename decltype(result)::value_type>) return *result;
  }
  toolkit::Window& window() {
    return *with([](Workspace&, toolkit::Window& window, Workspace::Cx&) { return &window; });
  }
  const toolkit::ElementRecord* find(const toolkit::ElementId& id) {
    return window().find_element(id);
  }
  bool dispatch(const toolkit::BoxedAction& action) {
    bool handled = window().dispatch_action(action, app_);
    settle();
    return handled;
  }
  void resize(float width) {
    app_.window(*handle_).simulate_resize({{0, 0}, {width, 900}});
    settle();
  }

  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_;
  toolkit::TestApp app_;
  std::optional<toolkit::WindowHandle<Workspace>> handle_;
};

TEST_F(WorkspaceRenderTest, TheRootHandlesEveryRootActionInTheWorkspaceContext) {
  const auto contexts = window().context_path();
  ASSERT_FALSE(contexts.empty());
  EXPECT_TRUE(contexts.front().contains("Workspace"));
  for (const ActionEntry& entry : root_view_actions()) {
    // Closing goes last: the window is gone after it.
    if (entry.name == kestrov_menu::CloseWindow::action_name) continue;
    EXPECT_TRUE(dispatch(entry.make())) << entry.name;
  }
  EXPECT_FALSE(dispatch(Quit{})) << "quitting is the application's, not the window's";
  EXPECT_TRUE(dispatch(kestrov_menu::CloseWindow{}));
  EXPECT_TRUE(app_->windows().empty());
}

TEST_F(WorkspaceRenderTest, AnIdleWindowDrawsNoFrames) {
  // The composer's caret blinks while it has the focus: the window keeps it.
  with([](Workspace& ws, toolkit::Window& window, Workspace::Cx&) {
    window.focus(ws.focus_handle_);
  });
  settle();
  const std::size_t requests = app_.window(*handle_).frame_requests();
  const std::size_t drawn = window().frames_drawn();
  app_.advance_clock(std::chrono::seconds(10));
  settle();
  EXPECT_EQ(app_.window(*handle_).frame_requests(), requests);
  EXPECT_EQ(window().frames_drawn(), drawn);
}

TEST_F(WorkspaceRenderTest, TheWorkbenchFollowsTheToggleAndTheWindowsWidth) {
  ASSERT_NE(find("workbench"), nullptr);
  EXPECT_EQ(find("workbench")->bounds.size.width, 400);

  dispatch(ToggleRight{});
  EXPECT_EQ(find("workbench"), nullptr);
  EXPECT_TRUE(with([](Workspace& ws, auto&, auto&) { return ws.ui_state_.right_hidden; }));
  dispatch(ToggleRight{});
  ASSERT_NE(find("workbench"), nullptr);

  // Too narrow: the workbench folds; showing it again floats it over the chat.
  resize(1100);
  EXPECT_EQ(find("workbench"), nullptr);
  dispatch(ToggleRight{});
  ASSERT_NE(find("workbench"), nullptr);
  EXPECT_EQ(find("workbench")->bounds.size.width, 1100 - 280 - 16);
  EXPECT_TRUE(with([](Workspace& ws, auto&, auto&) { return ws.workbench_forced_; }));
  EXPECT_FALSE(with([](Workspace& ws, auto&, auto&) { return ws.ui_state_.right_hidden; }));

  // Grown wide enough, it stands beside the chat again on its own.
  resize(1300);
  EXPECT_FALSE(with([](Workspace& ws, auto&, auto&) { return ws.workbench_forced_; }));
  EXPECT_EQ(with([](Workspace& ws, auto&, auto&) { return ws.last_window_width_; }), 1300);
  ASSERT_NE(find("workbench"), nullptr);
  EXPECT_EQ(find("workbench")->bounds.size.width, 400);
  EXPECT_EQ(find("desk")->bounds.size.width, 1300 - 280 - 400 - 16);
}

TEST_F(WorkspaceRenderTest, TabsOpenTheWorkbenchAndTogglingTheShownTabFoldsIt) {
  dispatch(ToggleRight{});
  ASSERT_EQ(find("workbench"), nullptr);
  dispatch(ShowReview{});
  ASSERT_NE(find("workbench"), nullptr);
  EXPECT_EQ(with([](Workspace& ws, auto&, auto&) { return ws.ui_state_.workbench_tab; }),
            "changes");
  dispatch(ShowReview{});
  EXPECT_EQ(find("workbench"), nullptr) << "the changes were shown already";
  dispatch(SearchProject{});
  ASSERT_NE(find("workbench"), nullptr);
  EXPECT_EQ(with([](Workspace& ws, auto&, auto&) { return ws.current_workbench_tab_; }),
            frame::WorkbenchTab::Search);
}

TEST_F(WorkspaceRenderTest, TheSidebarFoldsToItsStripAndTheNoticeGoes) {
  ASSERT_NE(find("sidebar"), nullptr);
  dispatch(ToggleSide{});
  EXPECT_EQ(find("sidebar"), nullptr);
  ASSERT_NE(find("side-strip"), nullptr);
  EXPECT_EQ(find("side-strip")->bounds.size.width, 8);

  with([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.show_notice(2, "Could not list the sessions: offline", cx);
  });
  settle();
  ASSERT_NE(find("notice"), nullptr);
  EXPECT_EQ(find("notice")->text, "Could not list the sessions: offline");
  app_.advance_clock(std::chrono::seconds(9));
  settle();
  ASSERT_NE(find("notice"), nullptr) << "a notice stays ten seconds";
  with([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.show_notice(0, "Switched to gpt-5 (applied live).", cx);
  });
  app_.advance_clock(std::chrono::seconds(2));
  settle();
  ASSERT_NE(find("notice"), nullptr) << "a new notice starts its own ten seconds";
  EXPECT_EQ(find("notice")->text, "Switched to gpt-5 (applied live).");
  app_.advance_clock(std::chrono::seconds(8));
  settle();
  EXPECT_EQ(find("notice"), nullptr);

  with([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.show_notice(1, "Checks failed on PR #12: lint", cx);
  });
  settle();
  const toolkit::Bounds close = find("notice-dismiss")->bounds;
  app_.simulate_click(
      *handle_, {close.origin.x + close.size.width / 2, close.origin.y + close.size.height / 2});
  settle();
  EXPECT_EQ(find("notice"), nullptr);
}

TEST_F(WorkspaceRenderTest, TheStatusBarShowsTheEngineAndTheVersion) {
  const bool saved = kestrov_kernel::UI_ENGLISH.exchange(true);
  with([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.core_status_ = kestrov_ide_engine::api::CoreStatus::Starting{};
    cx.notify();
  });
  settle();
  ASSERT_NE(find("status-engine"), nullptr);
  EXPECT_EQ(find("status-engine")->text, "Starting the core…");
  EXPECT_EQ(find("status-version")->text, "v1.0.32");
  EXPECT_EQ(find("status-turns"), nullptr) << "no turn runs";
  kestrov_kernel::UI_ENGLISH = saved;
}

}  // namespace
}  // namespace kestrov_ide::workspace
