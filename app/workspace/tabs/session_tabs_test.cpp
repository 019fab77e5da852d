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

TEST(SessionTabs, ClosingASessionProposesTheNeighbourOfTheActiveTab) {
  SessionTabs tabs;
  const std::uint64_t first = tabs.reconcile("a", EngineKind::Core, "/p", "A");
  const std::uint64_t second = tabs.reconcile("b", EngineKind::Core, "/p", "B");
  const std::uint64_t third = tabs.reconcile("c", EngineKind::Core, "/p", "C");
  // A session already shown keeps its tab and takes the new title.
  EXPECT_EQ(tabs.reconcile("b", EngineKind::Core, std::nullopt, "B2"), second);
  EXPECT_EQ(tabs.active()->id, second);
  EXPECT_EQ(tabs.find(second)->title, "B2");
  EXPECT_EQ(tabs.find(second)->folder, "/p");
  tabs.set_draft(second, "half a prompt");

  EXPECT_EQ(tabs.close_session("b"), third);
  EXPECT_EQ(tabs.active(), nullptr);
  EXPECT_EQ(tabs.find(second), nullptr);
  EXPECT_EQ(tabs.draft(second), nullptr);
  tabs.set_active(third);
  EXPECT_EQ(tabs.close_session("c"), first);  // the last tab: the one before it
  // A tab that is not active closes without proposing one.
  tabs.set_active(first);
  (void)tabs.reconcile("d", EngineKind::Core, std::nullopt, std::nullopt);
  tabs.set_active(first);
  EXPECT_EQ(tabs.close_session("d"), std::nullopt);
  EXPECT_EQ(tabs.active()->id, first);
  EXPECT_EQ(tabs.close_session("unknown"), std::nullopt);
  EXPECT_EQ(tabs.tabs().size(), 1u);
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
