// The window's actions through a real main window: each dispatched action or pressed key
// and the state it changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/workspace/testing_window_actions.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using kestrov_ide_engine::api::EngineKind;
using testing::WindowActionsTest;

TEST_F(WindowActionsTest, PageActionsShowTheirPageInPlaceOfTheEditorFile) {
  struct Case {
    toolkit::BoxedAction action;
    std::uint8_t page;
  };
  const Case cases[] = {
      {toolkit::BoxedAction(ShowSettings{}), 7},
      {toolkit::BoxedAction(kestrov_menu::AboutApp{}), 7},
      {toolkit::BoxedAction(ShowToday{}), 3},
      {toolkit::BoxedAction(ShowTasks{}), 8},
      {toolkit::BoxedAction(ShowRemote{}), 5},
  };
  for (const Case& c : cases) {
    change([](Workspace& ws, auto&, auto&) {
      ws.desk_page_ = 0;
      ws.centre_file_ = 0;
    });
    window().dispatch_action(c.action, app_);
    settle();
    EXPECT_EQ(ws().desk_page_, c.page) << c.action.name();
    EXPECT_EQ(ws().centre_file_, std::nullopt) << c.action.name();
  }
}

TEST_F(WindowActionsTest, AboutNamesTheVersionInTheUiLanguage) {
  {
    const kestrov_kernel::ScopedUiLanguage vietnamese(false);
    dispatch(kestrov_menu::AboutApp{});
    EXPECT_EQ(notice(), "KESTROV Ruderuz v1.0.32 — Trợ lý lập trình AI & Chat AI");
  }
  const kestrov_kernel::ScopedUiLanguage english(true);
  dispatch(kestrov_menu::AboutApp{});
  EXPECT_EQ(notice(), "KESTROV Ruderuz v1.0.32 — AI Coding Agent & Chat AI");
}

TEST_F(WindowActionsTest, SheetKeysFlipTheirSheets) {
  press("ctrl-i");
  press("ctrl-/");
  EXPECT_TRUE(ws().inbox_open_);
  EXPECT_TRUE(ws().shortcuts_sheet_open_);
  press("ctrl-i");
  EXPECT_FALSE(ws().inbox_open_);
  EXPECT_TRUE(ws().shortcuts_sheet_open_);
}

TEST_F(WindowActionsTest, ReadingSizeKeysStoreTheSizeAndSaveOnlyChanges) {
  struct Step {
    std::string_view keys;
    std::optional<std::uint8_t> stored;
    bool saves;
  };
  const Step steps[] = {
      {"ctrl-0", std::nullopt, false},  // the default already
      {"ctrl--", 14, true},
      {"ctrl--", 13, true},
      {"ctrl--", 13, false},
      {"ctrl-=", 14, true},
      {"ctrl-=", std::nullopt, true},  // 15 is the default, kept as no value
      {"ctrl-=", 16, true},
      {"ctrl-=", 17, true},
      {"ctrl-=", 18, true},
      {"ctrl-+", 18, false},
      {"ctrl-0", std::nullopt, true},
  };
  for (const Step& step : steps) {
    fs::remove(state_file());
    press(step.keys);
    EXPECT_EQ(ws().ui_state_.reading_size, step.stored) << step.keys;
    const auto saved = saved_state();
    ASSERT_EQ(saved.has_value(), step.saves) << step.keys;
    if (saved) {
      EXPECT_EQ(saved->reading_size, step.stored) << step.keys;
    }
  }
}

TEST_F(WindowActionsTest, MutingBackgroundAlertsClearsTheCountAndUnmutingRecountsIt) {
  change([](Workspace& ws, auto&, auto&) {
    ws.attention_marks_ = {{"a", true}, {"b", false}, {"c", true}};
    ws.attention_count_ = 2;
  });
  dispatch(ToggleBackgroundAlerts{});
  EXPECT_TRUE(ws().ui_state_.mute_background);
  EXPECT_EQ(ws().attention_count_, 0u);
  EXPECT_TRUE(saved_state()->mute_background);
  dispatch(ToggleBackgroundAlerts{});
  EXPECT_FALSE(ws().ui_state_.mute_background);
  EXPECT_EQ(ws().attention_count_, 2u);
}

TEST_F(WindowActionsTest, SuggestionsWithoutAModelAskForOneInsteadOfSwitchingOn) {
  change([](Workspace& ws, auto&, auto&) { ws.notice_.reset(); });
  dispatch(ToggleSuggestions{});
  EXPECT_FALSE(ws().ui_state_.suggest_on);
  EXPECT_TRUE(notice().has_value()) << "the model palette's place says it is not there yet";

  change([](Workspace& ws, auto&, auto&) { ws.ui_state_.suggest_model = "small"; });
  dispatch(ToggleSuggestions{});
  EXPECT_TRUE(ws().ui_state_.suggest_on);
  EXPECT_TRUE(saved_state()->suggest_on);
  // Switching off never needs a model.
  change([](Workspace& ws, auto&, auto&) { ws.ui_state_.suggest_model.clear(); });
  dispatch(ToggleSuggestions{});
  EXPECT_FALSE(ws().ui_state_.suggest_on);
}

TEST_F(WindowActionsTest, AppearanceActionsStoreTheNameOrFollowTheDesktop) {
  dispatch(AppearanceDark{});
  EXPECT_EQ(saved_state()->appearance, "dark");
  dispatch(AppearanceLight{});
  EXPECT_EQ(ws().ui_state_.appearance, "light");
  dispatch(AppearanceSystem{});
  EXPECT_EQ(ws().ui_state_.appearance, "");
  EXPECT_EQ(saved_state()->appearance, "");
}

TEST_F(WindowActionsTest, SwitchEngineGoesFromChatToTheCore) {
  change([](Workspace& ws, auto&, auto& cx) { ws.switch_engine(EngineKind::Chat, cx); });
  dispatch(SwitchEngine{});
  EXPECT_EQ(ws().engine_kind_, EngineKind::Core);
  // Without a Roverar client the core hands back to Chat AI.
  dispatch(SwitchEngine{});
  EXPECT_EQ(ws().engine_kind_, EngineKind::Chat);
}

TEST_F(WindowActionsTest, TabKeysPastTheStripOrOnTheCurrentTabDoNothing) {
  const std::size_t tabs = ws().session_tabs_.tabs().size();
  ASSERT_LT(tabs, 9u);
  change([](Workspace& ws, auto&, auto&) { ws.notice_.reset(); });
  press("ctrl-9");
  EXPECT_EQ(notice(), std::nullopt);
  // With one tab, the next tab is the current one.
  if (tabs == 1) {
    press("ctrl-tab");
    EXPECT_EQ(notice(), std::nullopt);
  }
}

TEST_F(WindowActionsTest, TheJumpListListsTheShownSessionsMessages) {
  const kestrov_kernel::ScopedUiLanguage english(true);
  change([](Workspace& ws, auto&, auto&) {
    SessionState session("thr");
    session.timeline.push_local_message("\nfirst", {});
    session.timeline.push_local_message("second", {});
    ws.sessions_.emplace("thr", std::move(session));
    ws.current_session_ = "thr";
  });
  press("ctrl-shift-j");
  ASSERT_EQ(ws().jump_rows_.size(), 2u);
  EXPECT_EQ(ws().jump_rows_[0].label, "Turn #1");
  EXPECT_EQ(ws().jump_rows_[1].label, "second");
  EXPECT_TRUE(ws().jump_list_open_);

  // Without a session the list is empty.
  change([](Workspace& ws, auto&, auto&) { ws.current_session_.reset(); });
  dispatch(JumpToMessage{});
  EXPECT_TRUE(ws().jump_rows_.empty());
}

TEST_F(WindowActionsTest, SearchSessionsOpensTheFinderAtItsFirstRow) {
  change([](Workspace& ws, auto&, auto&) { ws.finder_selected_row_ = 4; });
  press("ctrl-shift-k");
  EXPECT_TRUE(ws().finder_open_);
  EXPECT_TRUE(ws().finder_focus_request_);
  EXPECT_EQ(ws().finder_selected_row_, 0u);
}

}  // namespace
}  // namespace kestrov_ide::workspace
