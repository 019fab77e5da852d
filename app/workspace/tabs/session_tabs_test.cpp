#include "app/workspace/tabs/session_tabs.h"

#include <gtest/gtest.h>

namespace kestrov_ide::workspace::tabs {
namespace {

using kestrov_ide_engine::api::EngineKind;

TEST(SessionTabs, AStartingTabIsFoundByItsWaitingKeyThenByItsSession) {
  SessionTabs tabs;
  const std::uint64_t chat = tabs.open_tab(EngineKind::Chat, std::nullopt);
  const std::uint64_t core = tabs.open_tab(EngineKind::Core, "/p");
  EXPECT_EQ(core, chat + 1);
  EXPECT_EQ(tabs.starting_session_key(core), "__starting__:2");
  EXPECT_EQ(tabs.index_of("__starting__:2"), 1u);
  EXPECT_EQ(tabs.index_of("thr"), NO_ENGINE);

  tabs.set_active(core);
  EXPECT_TRUE(tabs.sync_with_sessions(core, "thr", EngineKind::Core, std::nullopt, "Title"));
  EXPECT_FALSE(tabs.sync_with_sessions(chat, "chat-1", EngineKind::Chat, std::nullopt, {}));
  EXPECT_EQ(tabs.index_of("thr"), 1u);
  EXPECT_EQ(tabs.index_of("chat-1"), 0u);
  EXPECT_EQ(tabs.bound_key(core), std::nullopt);  // the session replaced the waiting key
  EXPECT_EQ(tabs.find(core)->folder, "/p");
  EXPECT_FALSE(tabs.sync_with_sessions(99, "x", EngineKind::Core, std::nullopt, {}));
}

TEST(SessionTabs, EmptyPreferencesAndDraftsRemoveTheTabsEntry) {
  SessionTabs tabs;
  const std::uint64_t tab = tabs.open_tab(EngineKind::Core, std::nullopt);
  tabs.set_send_prefs(tab, SendPrefs{.model = "m1", .effort = "high", .option = 1});
  EXPECT_EQ(tabs.send_prefs(tab)->model, "m1");
  tabs.set_send_prefs(tab, SendPrefs{});
  EXPECT_EQ(tabs.send_prefs(tab), nullptr);
  tabs.set_draft(tab, "half");
  EXPECT_EQ(*tabs.draft(tab), "half");
  tabs.set_draft(tab, "");
  EXPECT_EQ(tabs.draft(tab), nullptr);
  tabs.bind_key(tab, "k");
  tabs.bind_key(tab, "");
  EXPECT_EQ(tabs.bound_key(tab), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::tabs
