// The bodies of the click listeners of the sidebar, the session header and the settings.
#include <gtest/gtest.h>

#include <string>

#include "app/workspace/testing_window_actions.h"
#include "kernel/bilingual.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;
using testing::WindowActionsTest;

TEST_F(WindowActionsTest, TheLanguageSwitchChangesEveryLaterTextAndIsStored) {
  const kestrov_kernel::ScopedUiLanguage vietnamese(false);
  change([](Workspace& ws, auto&, auto& cx) { ws.set_ui_language("en", cx); });
  EXPECT_TRUE(kestrov_kernel::UI_ENGLISH.load());
  EXPECT_EQ(saved_state()->language, "en");
  dispatch(kestrov_menu::AboutApp{});
  EXPECT_EQ(notice(), "KESTROV Ruderuz v1.0.32 — AI Coding Agent & Chat AI");
  change([](Workspace& ws, auto&, auto& cx) { ws.set_ui_language("vi", cx); });
  EXPECT_FALSE(kestrov_kernel::UI_ENGLISH.load());
  EXPECT_EQ(saved_state()->language, "vi");
}

TEST_F(WindowActionsTest, RevealingASessionShowsTheSidebarByProjectWithItsProjectExpanded) {
  change([](Workspace& ws, auto&, auto& cx) {
    ws.ui_state_.side_hidden = true;
    ws.ui_state_.side_sort = "recent";
    ws.ui_state_.expanded = {"/work/a"};
    ws.reveal_in_sidebar("/work/b", cx);
    ws.reveal_in_sidebar("/work/b", cx);
  });
  const auto saved = saved_state();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->side_hidden);
  EXPECT_EQ(saved->side_sort, "project");
  EXPECT_EQ(saved->expanded, (settings::StringList{"/work/a", "/work/b"}));
}

TEST_F(WindowActionsTest, AProjectHeaderClickedTwiceClearsTheFocus) {
  change([](Workspace& ws, auto&, auto& cx) { ws.toggle_project_focus("/work/a", cx); });
  EXPECT_EQ(ws().side_focused_project_, "/work/a");
  change([](Workspace& ws, auto&, auto& cx) { ws.toggle_project_focus("/work/b", cx); });
  EXPECT_EQ(ws().side_focused_project_, "/work/b");
  change([](Workspace& ws, auto&, auto& cx) { ws.toggle_project_focus("/work/b/", cx); });
  EXPECT_EQ(ws().side_focused_project_, std::nullopt);
}

TEST_F(WindowActionsTest, ATerminalPromptGoesAfterTheComposersText) {
  change([](Workspace& ws, toolkit::Window& window, auto& cx) {
    ws.set_composer_text("why?", window, cx);
    window.focus(ws.focus_handle_);
    ws.put_prompt_in_composer("Explain this output", window, cx);
  });
  EXPECT_EQ(with([](Workspace& ws, auto&, auto& cx) { return ws.composer_text(cx); }),
            "why?\n\nExplain this output");
}

TEST_F(WindowActionsTest, HeaderClicksWithNothingToOpenDoNothing) {
  change([](Workspace& ws, toolkit::Window& window, auto& cx) {
    ws.notice_.reset();
    ws.open_previous_session(window, cx);
    // The Roverar's chip while no Roverar runs, and a chip that names no engine.
    ws.open_origin_session(static_cast<std::uint8_t>(EngineKind::Harness), "s1", window, cx);
    ws.open_origin_session(255, "s1", window, cx);
  });
  EXPECT_EQ(notice(), std::nullopt);
}

TEST_F(WindowActionsTest, SettingsAndSidebarSwitchesFlipAndStoreTheirState) {
  change([](Workspace& ws, auto&, auto& cx) {
    ws.set_density("compact", cx);
    ws.toggle_synced_sessions(cx);
    ws.put_off_sign_in(cx);
    ws.desk_page_ = 7;
  });
  EXPECT_EQ(saved_state()->density, "compact");
  EXPECT_TRUE(ws().synced_sessions_open_);
  EXPECT_TRUE(ws().sign_in_put_off_);
  change([](Workspace& ws, auto&, auto& cx) { ws.show_session_view(cx); });
  EXPECT_EQ(ws().desk_page_, 0);
}

}  // namespace
}  // namespace kestrov_ide::workspace
