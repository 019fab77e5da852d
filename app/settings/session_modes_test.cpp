#include "app/settings/session_modes.h"

#include <gtest/gtest.h>

#include "kernel/json_text.h"

namespace kestrov_ide::settings {
namespace {

TEST(SessionModesTest, ParsesModeWords) {
  struct Case {
    std::string_view word;
    std::optional<SessionMode> mode;
  };
  const Case cases[] = {
      {"ask", SessionMode::Ask},
      {"plan", SessionMode::Plan},
      {" PLAN\n", SessionMode::Plan},
      {"auto", SessionMode::Auto},
      {"full", SessionMode::FullAccess},
      {"Full-Access", SessionMode::FullAccess},
      {"full_access", SessionMode::FullAccess},
      {"full access", std::nullopt},
      {"", std::nullopt},
      {"planning", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_session_mode(c.word), c.mode) << c.word;
}

TEST(SessionModesTest, RemembersModesPerSessionWithAutoAsNoEntry) {
  PersistedUiState state;
  remember_session_mode(state, "t1", SessionMode::Plan);
  remember_session_mode(state, "t2", SessionMode::Ask);
  remember_session_mode(state, "t3", SessionMode::FullAccess);
  EXPECT_EQ(state.session_modes, (StringMap{{"t1", "plan"}, {"t2", "ask"}, {"t3", "full"}}));
  EXPECT_EQ(stored_session_mode(state, "t1"), SessionMode::Plan);
  EXPECT_EQ(stored_session_mode(state, "t3"), SessionMode::FullAccess) << "for this run";

  // Plan then back to auto leaves no entry.
  remember_session_mode(state, "t1", SessionMode::Auto);
  EXPECT_FALSE(state.session_modes.contains("t1"));
  EXPECT_EQ(stored_session_mode(state, "t1"), SessionMode::Auto);

  // Never for the scratch session or an empty key.
  remember_session_mode(state, "__local_context__", SessionMode::Plan);
  remember_session_mode(state, "", SessionMode::Plan);
  EXPECT_EQ(state.session_modes.size(), 2u);

  state.session_modes["t4"] = "sideways";
  EXPECT_EQ(stored_session_mode(state, "t4"), SessionMode::Auto);
  EXPECT_EQ(stored_session_mode(state, "unknown"), SessionMode::Auto);
}

TEST(SessionModesTest, FullAccessNeverComesBackFromTheFile) {
  PersistedUiState state;
  remember_session_mode(state, "plan-thread", SessionMode::Plan);
  remember_session_mode(state, "full-thread", SessionMode::FullAccess);
  const std::string text = state.to_json().dump();
  EXPECT_NE(text.find(R"("full-thread":"full")"), std::string::npos) << "the file keeps its words";

  auto loaded = PersistedUiState::from_json(text);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(stored_session_mode(*loaded, "full-thread"), SessionMode::Auto);
  EXPECT_EQ(stored_session_mode(*loaded, "plan-thread"), SessionMode::Plan);

  // Every spelling of Full Access, written by hand or by an older version.
  auto hand_written = PersistedUiState::from_json(
      R"({"session_modes":{"a":"full","b":" Full-Access ","c":"full_access","d":"ask","e":"?"}})");
  ASSERT_TRUE(hand_written);
  EXPECT_EQ(hand_written->session_modes, (StringMap{{"d", "ask"}, {"e", "?"}}));
  for (const char* key : {"a", "b", "c", "e"}) {
    EXPECT_EQ(stored_session_mode(*hand_written, key), SessionMode::Auto) << key;
  }
}

}  // namespace
}  // namespace kestrov_ide::settings
