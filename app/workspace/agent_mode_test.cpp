#include "app/workspace/agent_mode.h"

#include <gtest/gtest.h>

#include "kernel/json_text.h"
#include "kernel/testing_language.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;

TEST(AgentModeTest, ChipTextsInBothLanguages) {
  {
    kestrov_kernel::ScopedUiLanguage english(true);
    EXPECT_EQ(agent_mode_toolbar_label(SessionMode::Plan), "Mode Plan only");
    EXPECT_EQ(agent_mode_chip_tooltip(SessionMode::Plan, true),
              "Mode: how far the agent goes on its own");
    EXPECT_EQ(agent_mode_chip_tooltip(SessionMode::Plan, false),
              "Plan only · Mode: how far the agent goes on its own");
    EXPECT_EQ(agent_mode_label(SessionMode::FullAccess), "Run everything");
    EXPECT_EQ(applied_mode_live_text(SessionMode::Plan), "Applied Plan mode live.");
    EXPECT_EQ(full_access_prompt().turn_on, "Turn on");
  }
  kestrov_kernel::ScopedUiLanguage vietnamese(false);
  EXPECT_EQ(agent_mode_toolbar_label(SessionMode::Auto), "Chế độ Tự sửa, hỏi khi dùng mạng");
  EXPECT_EQ(agent_mode_chip_tooltip(SessionMode::Ask, false),
            "Hỏi trước khi sửa · Chế độ: agent tự làm tới đâu");
  EXPECT_EQ(applied_mode_live_text(SessionMode::FullAccess), "Đã áp dụng ngay chế độ Full Access.");
  EXPECT_EQ(full_access_prompt().title, "Bật Full Access?");
}

TEST(AgentModeTest, EachModeHasItsOwnTextsAndIcon) {
  kestrov_kernel::ScopedUiLanguage english(true);
  for (std::size_t i = 0; i < std::size(AGENT_MODES); ++i) {
    for (std::size_t j = i + 1; j < std::size(AGENT_MODES); ++j) {
      EXPECT_NE(agent_mode_label(AGENT_MODES[i]), agent_mode_label(AGENT_MODES[j]));
      EXPECT_NE(agent_mode_description(AGENT_MODES[i]), agent_mode_description(AGENT_MODES[j]));
      EXPECT_NE(agent_mode_icon_path(AGENT_MODES[i]), agent_mode_icon_path(AGENT_MODES[j]));
    }
  }
  // A byte past the table is treated as Full Access, as the core treats it.
  EXPECT_EQ(agent_mode_icon_path(static_cast<SessionMode>(7)), "icons/triangle-alert.svg");
}

TEST(AgentModeTest, OnlyASwitchIntoFullAccessAsksFirst) {
  for (SessionMode current : AGENT_MODES) {
    for (SessionMode requested : AGENT_MODES) {
      const bool asks = requested == SessionMode::FullAccess && current != SessionMode::FullAccess;
      EXPECT_EQ(needs_full_access_confirmation(requested, current), asks)
          << int(current) << " -> " << int(requested);
    }
  }
}

TEST(AgentModeTest, ASessionGetsItsStoredModeBackOnlyOnTheLocalCore) {
  settings::PersistedUiState state;
  settings::remember_session_mode(state, "t1", SessionMode::Plan);
  EXPECT_EQ(restored_session_mode(state, "t1", EngineKind::Core, false), SessionMode::Plan);
  EXPECT_EQ(restored_session_mode(state, "t1", EngineKind::Core, true), SessionMode::Auto);
  EXPECT_EQ(restored_session_mode(state, "t1", EngineKind::Harness, false), SessionMode::Auto);
  EXPECT_EQ(restored_session_mode(state, "t1", EngineKind::Chat, false), SessionMode::Auto);
  EXPECT_EQ(restored_session_mode(state, "t2", EngineKind::Core, false), SessionMode::Auto);

  // After a restart a Full Access session is back in the default mode.
  settings::remember_session_mode(state, "t3", SessionMode::FullAccess);
  auto reloaded = settings::PersistedUiState::from_json(state.to_json().dump());
  ASSERT_TRUE(reloaded);
  EXPECT_EQ(restored_session_mode(*reloaded, "t3", EngineKind::Core, false), SessionMode::Auto);
  EXPECT_EQ(restored_session_mode(*reloaded, "t1", EngineKind::Core, false), SessionMode::Plan);
}

}  // namespace
}  // namespace kestrov_ide::workspace
