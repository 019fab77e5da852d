#include "app/workspace/workspace.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "app/kit/motion.h"
#include "app/settings/persisted_ui_state.h"
#include "app/workspace/quick_ask_window.h"
#include "app/workspace/workspace_window.h"
#include "kernel/bilingual.h"
#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"
#include "storage/draft_store.h"
#include "storage/store.h"
#include "toolkit/app/test_app.h"
#include "toolkit/input/keystroke.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using kestrov_ide_engine::api::EngineKind;
using settings::PersistedUiState;
using toolkit::WindowAppearance;

// A main window on the headless platform with a data folder of its own; no core runs.
class WorkspaceTest : public ::testing::Test {
 protected:
  WorkspaceTest() : env_({{"KESTROV_HOME", home_.path().c_str()}}) {
    fs::create_directories(data_dir());
    kit::animations_paused = false;
  }
  ~WorkspaceTest() override { kit::animations_paused = false; }

  fs::path data_dir() const { return home_.path() / "ide"; }

  void open(PersistedUiState state = {}, StartRequest start = {}) {
    start.stores_folder = data_dir();
    WorkspaceStartData data{.ui_state = std::move(state), .start = std::move(start)};
    data.appearance = data.ui_state.appearance;
    auto opened = open_workspace_window_build(
        toolkit::WindowOptions().bounds({{0, 0}, {1200, 800}}), app_, std::move(data));
    ASSERT_TRUE(opened.has_value()) << opened.error().text;
    handle_.emplace(*opened);
    settle();
  }
  void settle() {
    app_.run_until_parked();
    app_.draw_windows();
  }
  template <class F>
  auto with_workspace(F f) {
    return *handle_->update(app_, [&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      return f(ws, window, cx);
    });
  }
  std::string composer_text() {
    return with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      return ws.composer_input_.read(cx).text();
    });
  }
  toolkit::HeadlessWindow& platform_window() { return app_.window(*handle_); }
  std::optional<std::pair<float, float>> saved_window_size() {
    auto text = kestrov_kernel::read_file(data_dir() / "state.json");
    if (!text) return std::nullopt;
    auto state = PersistedUiState::from_json(*text);
    if (!state) return std::nullopt;
    return state->window_size;
  }

  kestrov_kernel::TempDir home_;
  kestrov_kernel::ScopedEnv env_;
  toolkit::TestApp app_;
  std::optional<toolkit::WindowHandle<Workspace>> handle_;
};

TEST_F(WorkspaceTest, AFolderStartsOnTheCoreAndNoFolderOnChat) {
  for (bool with_folder : {false, true}) {
    SCOPED_TRACE(with_folder);
    StartRequest start;
    if (with_folder) start.folder = home_.path();
    start.prompt = "hello";
    open({}, start);
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      EXPECT_EQ(ws.engine_kind_, with_folder ? EngineKind::Core : EngineKind::Chat);
      // Without a core nothing is sent, and the prompt never lands in the composer.
      EXPECT_EQ(ws.composer_input_.read(app_).text(), "");
    });
  }
}

TEST_F(WorkspaceTest, ConstructionRestoresWhatThePersistedStateRemembers) {
  {
    auto drafts = kestrov_storage::DraftStore::open(data_dir() / "drafts.journal");
    ASSERT_TRUE(drafts.has_value());
    ASSERT_TRUE(drafts->set_draft("__new__", "half a thought").has_value());
    ASSERT_TRUE(drafts->set_draft("thread-1", "another session's draft").has_value());
    ASSERT_TRUE(drafts->flush().has_value());
  }
  PersistedUiState state;
  state.core_path = "/opt/kestrov/bin/kestrov";
  state.last_models = {{"core", "gpt-5"}, {"chat", "small-1"}};
  state.effort_models = {{"gpt-5", "high"}, {"small-1", "High"}};
  state.projects = {"/work/a", "/work/b", "/work/a"};
  open(state);

  EXPECT_EQ(composer_text(), "half a thought");
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    EXPECT_EQ(ws.core_path_input_.read(cx).text(), "/opt/kestrov/bin/kestrov");
    EXPECT_EQ(ws.chosen_models_, (std::map<EngineKind, std::string>{{EngineKind::Chat, "small-1"},
                                                                    {EngineKind::Core, "gpt-5"}}));
    // "High" is no effort word: the model comes back without one.
    EXPECT_EQ(ws.chosen_efforts_, (std::map<EngineKind, std::string>{{EngineKind::Core, "high"}}));
    ASSERT_EQ(ws.session_groups_.size(), 2u);
    EXPECT_EQ(ws.session_groups_[0].name, "/work/a");
    EXPECT_EQ(ws.session_groups_[1].name, "/work/b");
    EXPECT_NE(ws.session_groups_[0].id, ws.session_groups_[1].id);
    // The inputs' and pickers' subscriptions, the window's three observers and the quit hook.
    EXPECT_EQ(ws.subscriptions_.size(), 18u);
    EXPECT_FALSE(ws.model_search_picker_.is_open());
    EXPECT_FALSE(ws.model_list_picker_.is_open());
    EXPECT_FALSE(ws.project_finder_picker_.is_open());
  });
}

TEST_F(WorkspaceTest, AnEmptyDraftJournalLeavesTheComposerEmpty) {
  open();
  EXPECT_EQ(composer_text(), "");
}

TEST_F(WorkspaceTest, TheInputsSpeakTheCurrentLanguage) {
  for (bool english : {true, false}) {
    kestrov_kernel::UI_ENGLISH = english;
    open();
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      EXPECT_EQ(ws.composer_input_.read(cx).options().placeholder,
                english ? "Ask KESTROV or give it a task" : "Hỏi hoặc giao việc cho KESTROV");
      EXPECT_EQ(ws.composer_input_.read(cx).options().max_rows, 12u);
      EXPECT_TRUE(ws.composer_input_.read(cx).options().submit_on_enter);
    });
  }
  kestrov_kernel::UI_ENGLISH = true;
}

TEST_F(WorkspaceTest, TheSizeIsSavedOnceResizingRestsForHalfASecond) {
  open();
  platform_window().simulate_resize({{0, 0}, {1000.4f, 700.6f}});
  app_.advance_clock(300ms);
  platform_window().simulate_resize({{0, 0}, {1100.2f, 720.5f}});
  app_.advance_clock(499ms);
  EXPECT_EQ(saved_window_size(), std::nullopt);
  app_.advance_clock(1ms);
  EXPECT_EQ(saved_window_size(), (std::pair<float, float>{1100, 721}));

  // The same size after rounding changes nothing and writes nothing.
  fs::remove(data_dir() / "state.json");
  platform_window().simulate_resize({{0, 0}, {1100.4f, 720.7f}});
  app_.advance_clock(1s);
  EXPECT_FALSE(fs::exists(data_dir() / "state.json"));
}

TEST_F(WorkspaceTest, AStoredSizeThatIsNotANumberGivesWayToTheWindowsOwn) {
  PersistedUiState state;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  state.window_size = std::pair{nan, nan};
  open(state);
  platform_window().simulate_resize({{0, 0}, {900, 600}});
  app_.advance_clock(500ms);
  EXPECT_EQ(saved_window_size(), (std::pair<float, float>{900, 600}));
}

TEST_F(WorkspaceTest, TerminalHeightsBelowOneOrNotANumberAreIgnored) {
  open();
  struct Case {
    float height;
    std::optional<float> stored;
  };
  for (auto [height, stored] :
       {Case{0.5f, std::nullopt}, Case{std::numeric_limits<float>::quiet_NaN(), std::nullopt},
        Case{240.4f, 240.0f}}) {
    SCOPED_TRACE(height);
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.watch_terminal_height(height, cx);
      EXPECT_EQ(ws.ui_state_.terminal_height, stored);
    });
  }
}

TEST_F(WorkspaceTest, AnInactiveWindowPausesAnimationsAndCountsWaitingSessions) {
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    PersistedUiState state;
    state.mute_background = muted;
    open(state);
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      EXPECT_TRUE(ws.window_active_);
      ws.attention_marks_ = {{"a", true}, {"b", false}, {"c", true}};
    });

    platform_window().simulate_activation(false);
    settle();
    EXPECT_TRUE(kit::animations_paused);
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      EXPECT_FALSE(ws.window_active_);
      EXPECT_EQ(ws.attention_count_, muted ? 0u : 2u);
    });

    platform_window().simulate_activation(true);
    settle();
    EXPECT_FALSE(kit::animations_paused);
    with_workspace(
        [&](Workspace& ws, toolkit::Window&, Workspace::Cx&) { EXPECT_TRUE(ws.window_active_); });
  }
}

TEST_F(WorkspaceTest, AnimatedFramesFollowOnlyWhileTheWindowIsActive) {
  for (bool active : {true, false}) {
    SCOPED_TRACE(active);
    open();
    platform_window().simulate_activation(active);
    settle();
    auto frames = [&] {
      return with_workspace([](Workspace&, toolkit::Window& window, Workspace::Cx&) {
        return window.frames_drawn();
      });
    };
    const std::size_t before = frames();
    // Something moved in the next frame: an active window draws one more, then rests.
    kit::mark_animation_drawn();
    with_workspace([](Workspace&, toolkit::Window&, Workspace::Cx& cx) { cx.notify(); });
    for (int i = 0; i < 4; ++i) settle();
    EXPECT_EQ(frames() - before, active ? 2u : 1u);
  }
}

TEST_F(WorkspaceTest, TheStoredAppearanceAppliesOnOpenAndWhenTheDesktopChanges) {
  struct Case {
    const char* setting;
    WindowAppearance desktop;
    bool dark_at_open;
    bool dark_after_desktop_flips;
  };
  for (auto c : {Case{"dark", WindowAppearance::Light, true, true},
                 Case{"light", WindowAppearance::Dark, false, false},
                 Case{"", WindowAppearance::Dark, true, false},
                 Case{"Dark", WindowAppearance::Light, false, true}}) {
    SCOPED_TRACE(c.setting);
    app_.platform().set_appearance(c.desktop);
    PersistedUiState state;
    state.appearance = c.setting;
    open(state);
    EXPECT_EQ(widgets::theme(app_).is_dark(), c.dark_at_open);
    platform_window().simulate_appearance(
        c.desktop == WindowAppearance::Dark ? WindowAppearance::Light : WindowAppearance::Dark);
    settle();
    EXPECT_EQ(widgets::theme(app_).is_dark(), c.dark_after_desktop_flips);
  }
}

TEST_F(WorkspaceTest, TheSlashPopupShowsAgainOnceTheTextDiffersFromTheDismissedOne) {
  open();
  auto type = [&](std::string_view text) {
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
      ws.slash_popup_.slash_popup_selected = 3;
      ws.composer_input_.update(
          cx, [&](widgets::InputState& input, auto& icx) { input.set_text(text, icx); });
    });
    settle();
  };
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    ws.slash_popup_.slash_dismissed_text = "/re";
  });
  type("/re");
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_EQ(ws.slash_popup_.slash_dismissed_text, "/re");
    EXPECT_EQ(ws.slash_popup_.slash_popup_selected, 0u);
  });
  type("/rev");
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_EQ(ws.slash_popup_.slash_dismissed_text, std::nullopt);
  });
}

TEST_F(WorkspaceTest, EnterInThePreviewAddressDropsTheShownArtifactWhateverTheModifier) {
  open();
  for (const char* key : {"enter", "shift-enter", "ctrl-enter"}) {
    SCOPED_TRACE(key);
    with_workspace([&](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
      ws.canvas_preview_artifact_ = "artifact-7";
      ws.canvas_preview_pinned_ = true;
      ws.preview_address_input_.update(cx, [&](widgets::InputState& input, auto& icx) {
        input.set_text("3000", icx);
        ASSERT_TRUE(input.handle_key(*toolkit::Keystroke::parse(key), window, icx));
      });
    });
    settle();
    with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
      EXPECT_EQ(ws.canvas_preview_artifact_, std::nullopt);
      EXPECT_FALSE(ws.canvas_preview_pinned_);
    });
  }
}

TEST_F(WorkspaceTest, ANewQueryStartsThePickersAtTheirFirstRow) {
  open();
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
    ws.project_finder_picker_.highlighted = 4;
    ws.project_finder_picker_.mode = 0;
    ws.model_list_picker_.highlighted = 5;
    ws.model_search_picker_.highlighted = 6;
    for (auto* input : {&ws.project_finder_picker_.input, &ws.model_list_picker_.input,
                        &ws.model_search_picker_.input})
      input->update(cx, [](widgets::InputState& state, auto& icx) { state.set_text("gp", icx); });
  });
  settle();
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_EQ(ws.project_finder_picker_.highlighted, 0u);
    EXPECT_EQ(ws.project_finder_picker_.mode, ProjectFinderPicker::FIRST_MODE);
    EXPECT_EQ(ws.model_list_picker_.highlighted, 0u);
    EXPECT_EQ(ws.model_search_picker_.highlighted, 0u);
  });
}

TEST_F(WorkspaceTest, TheTrayOpensTheQuickAskBarAsAFloatingWindow) {
  PersistedUiState state;
  state.appearance = "dark";
  open(state);
  const std::size_t before = app_->windows().size();
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    ASSERT_TRUE(ws.tray_events_.send(TrayEvent{TrayEvent::ToggleVovozUra{}}));
  });
  settle();
  ASSERT_EQ(app_->windows().size(), before + 1);

  const toolkit::WindowOptions options = quick_ask_window_options(app_);
  EXPECT_EQ(options.kind_, toolkit::WindowKind::Floating);
  ASSERT_TRUE(options.bounds_.has_value());
  EXPECT_EQ(options.bounds_->size, (toolkit::Size{640, 64}));
  // Across the middle of the 1920 x 1080 display the headless platform reports, its top at
  // 28 % of the height.
  EXPECT_FLOAT_EQ(options.bounds_->origin.x, 640);
  EXPECT_FLOAT_EQ(options.bounds_->origin.y, 302.4F);
  EXPECT_TRUE(widgets::theme(app_).is_dark());
}

TEST_F(WorkspaceTest, QuittingKeepsTheLiveStateInTheStore) {
  PersistedUiState state;
  state.projects = {"/src/kestrov"};
  open(state);
  with_workspace([](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    // A change no save has written yet.
    ws.ui_state_.side_width = 312;
  });
  app_->quit();
  settle();
  ASSERT_TRUE(app_->has_quit());

  auto store = kestrov_storage::Store::open(data_dir() / "desktop.db");
  ASSERT_TRUE(store.has_value());
  auto snapshot = store->load_snapshot();
  ASSERT_TRUE(snapshot.has_value());
  ASSERT_TRUE(snapshot->state_json.has_value());
  auto kept = PersistedUiState::from_json(*snapshot->state_json);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->side_width, 312);
  EXPECT_EQ(kept->projects, state.projects);
}

TEST_F(WorkspaceTest, TheLastUserItemIsTheNewestMessageOfATurnInTheShownSession) {
  using kestrov_ide_engine::conversation::TimelineEntry;
  using kestrov_ide_engine::timeline::TimelineItem;
  open();
  auto entry = [](std::string key, TimelineItem item, std::optional<std::string> turn) {
    return TimelineEntry{.body = std::move(item), .key = std::move(key), .turn_id = turn};
  };
  with_workspace([&](Workspace& ws, toolkit::Window&, Workspace::Cx&) {
    EXPECT_EQ(ws.last_user_item(), std::nullopt);  // no session shown

    SessionState session("thread-1");
    session.timeline.push(entry("u1", TimelineItem::User{.text = "first"}, "turn-1"));
    session.timeline.push(entry("u2", TimelineItem::User{.text = "second"}, "turn-2"));
    session.timeline.push(entry("a2", TimelineItem::Agent{.text = "answer"}, "turn-2"));
    // Typed here and not yet part of a turn.
    session.timeline.push(entry("local-1", TimelineItem::User{.text = "queued"}, std::nullopt));
    ws.sessions_.emplace("thread-1", std::move(session));
    ws.sessions_.emplace("thread-2", SessionState("thread-2"));

    ws.current_session_ = "thread-1";
    EXPECT_EQ(ws.last_user_item(), (std::pair<std::string, std::string>{"turn-2", "second"}));
    ws.current_session_ = "thread-2";
    EXPECT_EQ(ws.last_user_item(), std::nullopt);
  });
}

TEST(SessionStateTest, ANewSessionHasAnEmptyTimelineUnderItsKeyAndNothingInFlight) {
  SessionState session("thread-9");
  EXPECT_EQ(session.key, "thread-9");
  EXPECT_EQ(session.timeline.thread_id(), "thread-9");
  EXPECT_TRUE(session.timeline.entries().empty());
  EXPECT_EQ(session.in_flight, std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace
