#include <gtest/gtest.h>

#include "app/settings/persisted_ui_state.h"

namespace kestrov_ide::settings {
namespace {

SessionPref model(std::string m) {
  return SessionPref{std::move(m), std::nullopt, std::nullopt};
}

std::string key(int i) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "s%03d", i);
  return buffer;
}

TEST(SessionPrefs, OnlyRealSessionKeysAreKept) {
  PersistedUiState s;
  for (const char* k : {"", "__local_context__", "__starting__:t1", "__starting__:"}) {
    s.update_session_prefs(k, model("m"));
    EXPECT_EQ(s.session_prefs_for(k), nullptr) << k;
  }
  EXPECT_TRUE(s.session_prefs.empty());
  EXPECT_TRUE(s.session_prefs_order.empty());

  for (const char* k : {"__starting__", "__local_context__x", "__draft__:1"}) {
    s.update_session_prefs(k, model("m"));
    ASSERT_NE(s.session_prefs_for(k), nullptr) << k;
  }
  EXPECT_EQ(s.session_prefs_order,
            (StringList{"__starting__", "__local_context__x", "__draft__:1"}));
}

TEST(SessionPrefs, NormalisesAndForgetsEmptyChoices) {
  PersistedUiState s;
  s.update_session_prefs("a", SessionPref{"  m1  ", " High ", std::nullopt});
  EXPECT_EQ(s.session_prefs.at("a"), (SessionPref{"m1", "high", std::nullopt}));

  s.update_session_prefs("b", SessionPref{"\xC2\xA0", "\t", false});
  EXPECT_EQ(s.session_prefs.at("b"), (SessionPref{std::nullopt, std::nullopt, false}));
  s.update_session_prefs("c", SessionPref{std::nullopt, "ÉLEVÉ", std::nullopt});
  EXPECT_EQ(s.session_prefs.at("c").effort, "ÉlevÉ");  // only A to Z are lowered

  s.update_session_prefs("a", SessionPref{" ", "", std::nullopt});
  EXPECT_FALSE(s.session_prefs.contains("a"));
  EXPECT_EQ(s.session_prefs_order, (StringList{"b", "c"}));
}

TEST(SessionPrefs, UpdateReplacesTheRecordAndMovesTheKeyToTheEnd) {
  PersistedUiState s;
  s.update_session_prefs("a", SessionPref{"m", "low", true});
  s.update_session_prefs("b", model("m"));
  s.update_session_prefs("a", model("n"));
  EXPECT_EQ(s.session_prefs.at("a"), model("n"));  // replaced whole, not merged
  EXPECT_EQ(s.session_prefs_order, (StringList{"b", "a"}));
}

TEST(SessionPrefs, KeepsTheNewest300) {
  PersistedUiState s;
  for (int i = 0; i < 300; ++i) s.update_session_prefs(key(i), model("m"));
  s.update_session_prefs(key(0), model("again"));  // now the newest
  s.update_session_prefs("new", model("m"));
  EXPECT_EQ(s.session_prefs.size(), 300u);
  EXPECT_FALSE(s.session_prefs.contains(key(1)));
  EXPECT_TRUE(s.session_prefs.contains(key(0)));
  EXPECT_EQ(s.session_prefs_order.front(), key(2));
  EXPECT_EQ(s.session_prefs_order.back(), "new");
}

TEST(SessionPrefs, WithoutAnOrderListTheSmallestKeysGo) {
  // As read from a file with 305 entries and no order list.
  PersistedUiState s;
  for (int i = 0; i < 305; ++i) s.session_prefs[key(i)] = model("m");
  s.update_session_prefs("zzz", model("m"));
  // The new key is the only one in the order list, so it goes first.
  EXPECT_FALSE(s.session_prefs.contains("zzz"));
  EXPECT_EQ(s.session_prefs.size(), 300u);
  EXPECT_EQ(s.session_prefs.begin()->first, key(5));
  EXPECT_TRUE(s.session_prefs_order.empty());
}

TEST(SessionPrefs, AnOverlongOrderListIsPrunedToKeysWithEntries) {
  PersistedUiState s;
  for (int i = 0; i < 310; ++i) s.session_prefs_order.push_back(key(i));
  for (int i = 0; i < 310; i += 2) s.session_prefs[key(i)] = model("m");  // 155 entries
  s.update_session_prefs("new", model("m"));
  EXPECT_EQ(s.session_prefs_order.size(), 156u);
  EXPECT_EQ(s.session_prefs_order.front(), key(0));
  EXPECT_EQ(s.session_prefs_order[1], key(2));
  EXPECT_EQ(s.session_prefs_order.back(), "new");
}

TEST(SessionPrefs, MoveAndRemove) {
  PersistedUiState s;
  s.update_session_prefs("draft", model(" m "));
  s.update_session_prefs("other", model("o"));
  s.session_prefs_order.push_back("draft");  // a stray repeat goes too

  EXPECT_FALSE(s.move_session_prefs("missing", "x"));
  EXPECT_FALSE(s.move_session_prefs("draft", "__starting__:x"));
  EXPECT_FALSE(s.move_session_prefs("", "x"));
  EXPECT_TRUE(s.session_prefs.contains("draft"));

  EXPECT_TRUE(s.move_session_prefs("draft", "thread-1"));
  EXPECT_EQ(s.session_prefs_for("draft"), nullptr);
  ASSERT_NE(s.session_prefs_for("thread-1"), nullptr);
  EXPECT_EQ(*s.session_prefs_for("thread-1"), model("m"));
  EXPECT_EQ(s.session_prefs_order, (StringList{"other", "thread-1"}));

  s.session_prefs_order.push_back("other");
  s.remove_session_prefs("other");
  EXPECT_EQ(s.session_prefs_order, (StringList{"thread-1"}));
  EXPECT_FALSE(s.session_prefs.contains("other"));

  // Removing applies no key rule.
  s.session_prefs["__local_context__"] = model("m");
  EXPECT_EQ(s.session_prefs_for("__local_context__"), nullptr);
  s.remove_session_prefs("__local_context__");
  EXPECT_FALSE(s.session_prefs.contains("__local_context__"));
}

}  // namespace
}  // namespace kestrov_ide::settings
