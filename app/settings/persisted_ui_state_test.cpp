#include "app/settings/persisted_ui_state.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "app/settings/state_saver.h"
#include "kernel/json_text.h"

namespace kestrov_ide::settings {
namespace {

using kestrov_kernel::Json;

// Every field away from its default, so a field the reader or writer forgets shows.
PersistedUiState filled_state() {
  PersistedUiState s;
  s.recent = {"/home/u/a", "/home/u/b"};
  s.language = "vi";
  s.core_path = "/opt/kestrov/bin/kestrov";
  s.side_width = 287.5f;
  s.side_hidden = true;
  s.appearance = "dark";
  s.window_size = std::pair(1200.0f, 800.25f);
  s.terminal_height = 0.1f;
  s.terminal_dock = "right";
  s.right_split_width = 333.3f;
  s.right_stack_terminal_height = 1e-7f;
  s.terminal_open = true;
  s.remote_on_start = true;
  s.harness_on = true;
  s.remote_paired = {{"m2", "laptop"}, {"m1", "desk"}};
  s.handovers = {{"h1", Handover{"phone", "s-1", "Trip"}}};
  s.projects = {"/p/one", "/p/hai \"quoted\""};
  s.expanded = {"/p/one/src"};
  s.right_hidden = false;
  s.mute_background = true;
  s.accounts = {AccountEntry{"main", "Lan", "lan@example.com", 12.5, "USD"},
                AccountEntry{"a2", "", "", std::nullopt, std::nullopt}};
  s.account = "a2";
  s.project_accounts = {{"/p/one", "main"}};
  s.suggest_on = true;
  s.suggest_model = "fast-1";
  s.remote_banner_hidden = true;
  s.hide_balance = true;
  s.density = "compact";
  s.voice_input_model = "whisper";
  s.voice_output_model = "tts";
  s.voice_output_voice = "alloy";
  s.voice_output_speed = 1.25;
  s.chat_web_search = false;
  s.web_search_source = "device";
  s.chat_temperature = 0.7;
  s.chat_top_p = 0.1 + 0.2;
  s.chat_max_tokens = 4294967295u;
  s.chat_system_prompt = "Trả lời ngắn gọn.\n\tTab";
  s.chat_system_prompt_custom = true;
  s.prompt_presets = {PromptPreset{"p1", "Review", "Review this"}};
  s.sound_cues_enabled = true;
  s.session_pins = {"s1"};
  s.session_muted = {"s2"};
  s.session_unread = {"s3"};
  s.session_titles = {{"s1", "Tiêu đề"}};
  s.session_modes = {{"s1", "plan"}};
  s.context_window_override = std::numeric_limits<std::int64_t>::min();
  s.side_sort = "";
  s.side_projects_first = false;
  s.hidden_projects = {"/p/old"};
  s.side_recent_first = true;
  s.side_hide_empty = true;
  s.workbench_tab = "git";
  s.file_views = {{"markdown", true}, {"csv", false}};
  s.glass_off = true;
  s.allow_sleep = true;
  s.menu_bar_off = true;
  s.quick_ask_key = "alt-shift-space";
  s.keys = {{"palette", "ctrl-shift-p"}};
  s.next_prompt_off = true;
  s.welcomed = true;
  s.fast_noticed = true;
  s.fast_models = {{"m", true}};
  s.effort_models = {{"m", "high"}};
  s.last_models = {{"chat", "m"}};
  s.session_prefs = {{"s1", SessionPref{"m", "low", false}}, {"s2", SessionPref{}}};
  s.session_prefs_order = {"s2", "s1"};
  s.reading_size = 255;
  return s;
}

std::string text_of(const PersistedUiState& s) {
  return state_file_text(s);
}

TEST(PersistedUiStateJson, WritesEveryKeyInTableOrder) {
  static const char* const KEYS[] = {"recent",
                                     "language",
                                     "core_path",
                                     "side_width",
                                     "side_hidden",
                                     "appearance",
                                     "window_size",
                                     "terminal_height",
                                     "terminal_dock",
                                     "right_split_width",
                                     "right_stack_terminal_height",
                                     "terminal_open",
                                     "remote_on_start",
                                     "harness_on",
                                     "remote_paired",
                                     "handovers",
                                     "projects",
                                     "expanded",
                                     "right_hidden",
                                     "mute_background",
                                     "accounts",
                                     "account",
                                     "project_accounts",
                                     "suggest_on",
                                     "suggest_model",
                                     "remote_banner_hidden",
                                     "hide_balance",
                                     "density",
                                     "voice_input_model",
                                     "voice_output_model",
                                     "voice_output_voice",
                                     "voice_output_speed",
                                     "chat_web_search",
                                     "web_search_source",
                                     "chat_temperature",
                                     "chat_top_p",
                                     "chat_max_tokens",
                                     "chat_system_prompt",
                                     "chat_system_prompt_custom",
                                     "prompt_presets",
                                     "sound_cues_enabled",
                                     "session_pins",
                                     "session_muted",
                                     "session_unread",
                                     "session_titles",
                                     "session_modes",
                                     "context_window_override",
                                     "side_sort",
                                     "side_projects_first",
                                     "hidden_projects",
                                     "side_recent_first",
                                     "side_hide_empty",
                                     "workbench_tab",
                                     "file_views",
                                     "glass_off",
                                     "allow_sleep",
                                     "menu_bar_off",
                                     "quick_ask_key",
                                     "keys",
                                     "next_prompt_off",
                                     "welcomed",
                                     "fast_noticed",
                                     "fast_models",
                                     "effort_models",
                                     "last_models",
                                     "session_prefs",
                                     "session_prefs_order",
                                     "reading_size"};
  std::vector<std::string> expected(std::begin(KEYS), std::end(KEYS));
  ASSERT_EQ(expected.size(), 68u);

  auto keys_of = [](const Json& j) {
    std::vector<std::string> out;
    for (const auto& [key, value] : j.items()) out.push_back(key);
    return out;
  };
  EXPECT_EQ(keys_of(filled_state().to_json()), expected);

  // An empty order list is left out.
  std::erase(expected, "session_prefs_order");
  EXPECT_EQ(keys_of(PersistedUiState{}.to_json()), expected);
}

TEST(PersistedUiStateJson, DefaultsMatchTheTable) {
  Json j = PersistedUiState{}.to_json();
  EXPECT_EQ(j["side_sort"], "project");
  EXPECT_EQ(j["right_hidden"], true);
  EXPECT_EQ(j["chat_web_search"], true);
  EXPECT_EQ(j["side_projects_first"], true);
  EXPECT_EQ(j["side_hidden"], false);
  EXPECT_TRUE(j["window_size"].is_null());
  EXPECT_TRUE(j["reading_size"].is_null());
  EXPECT_EQ(j["recent"], Json::array());
  EXPECT_EQ(j["keys"], Json::object());
}

TEST(PersistedUiStateJson, ReadsBackWhatItWrites) {
  PersistedUiState s = filled_state();
  auto back = PersistedUiState::from_json(text_of(s));
  ASSERT_TRUE(back.has_value()) << back.error().message;
  EXPECT_EQ(*back, s);

  auto defaults = PersistedUiState::from_json(text_of(PersistedUiState{}));
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(*defaults, PersistedUiState{});
}

TEST(PersistedUiStateJson, FloatsReadBackBitForBit) {
  std::mt19937 random(7);
  PersistedUiState s;
  for (int i = 0; i < 2000; ++i) {
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    double d = std::bit_cast<double>((static_cast<std::uint64_t>(random()) << 32) | random());
    if (!std::isfinite(f) || !std::isfinite(d)) continue;
    s.side_width = f;
    s.window_size = std::pair(f, -f);
    s.chat_temperature = d;
    auto back = PersistedUiState::from_json(s.to_json().dump());
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*back->side_width), std::bit_cast<std::uint32_t>(f))
        << f;
    ASSERT_EQ(back->window_size, s.window_size);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*back->chat_temperature),
              std::bit_cast<std::uint64_t>(d));
  }
  // The shortest decimal, not the float's binary expansion.
  s.side_width = 0.1f;
  EXPECT_EQ(s.to_json()["side_width"].dump(), "0.1");
}

TEST(PersistedUiStateJson, NonFiniteNumbersAreWrittenAsNull) {
  PersistedUiState s;
  s.side_width = std::numeric_limits<float>::infinity();
  s.window_size = std::pair(std::nanf(""), 10.0f);
  s.chat_top_p = -std::numeric_limits<double>::infinity();
  s.accounts = {AccountEntry{.id = "main", .balance_amount = std::nan("")}};
  Json j = s.to_json();
  EXPECT_TRUE(j["side_width"].is_null());
  EXPECT_TRUE(j["window_size"].is_null());
  EXPECT_TRUE(j["chat_top_p"].is_null());
  EXPECT_TRUE(j["accounts"][0]["balance_amount"].is_null());
  // The file stays readable: a size pair holding null would reject all of it.
  auto back = PersistedUiState::from_json(j.dump());
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->side_width);
  EXPECT_FALSE(back->window_size);
  EXPECT_FALSE(back->chat_top_p);
}

TEST(PersistedUiStateJson, WritesMapsSortedAndNestedRecordsInFull) {
  PersistedUiState s;
  s.keys = {{"\xC3\xA9", "e"}, {"a", "1"}, {"B", "2"}, {"ab", "3"}};
  s.accounts = {AccountEntry{.id = "main"}};
  s.session_prefs = {{"k", SessionPref{}}, {"j", SessionPref{std::nullopt, "high", false}}};
  Json j = s.to_json();
  EXPECT_EQ(j["keys"].dump(), R"({"B":"2","a":"1","ab":"3","é":"e"})");
  EXPECT_EQ(
      j["accounts"].dump(),
      R"([{"id":"main","name":"","email":"","balance_amount":null,"balance_currency":null}])");
  EXPECT_EQ(j["session_prefs"].dump(), R"({"j":{"effort":"high","fast":false},"k":{}})");
}

TEST(PersistedUiStateJson, FileTextIsPrettyWithoutFinalNewline) {
  PersistedUiState s;
  s.recent = {"x"};
  std::string text = text_of(s);
  EXPECT_TRUE(text.starts_with("{\n  \"recent\": [\n    \"x\"\n  ],\n  \"language\": \"\",\n"));
  EXPECT_TRUE(text.ends_with("\n  \"reading_size\": null\n}"));
}

TEST(PersistedUiStateJson, ReadsWhatTheTableAllows) {
  struct Case {
    const char* text;
    void (*check)(const PersistedUiState&);
  } cases[] = {
      {"{}", [](const PersistedUiState& s) { EXPECT_EQ(s, PersistedUiState{}); }},
      {" \n{\"side_sort\": \"project\", \"right_hidden\": true, \"recent\": []}\r\n\t",
       [](const PersistedUiState& s) { EXPECT_EQ(s, PersistedUiState{}); }},
      {R"({"side_width": null, "window_size": [1200, 800]})",
       [](const PersistedUiState& s) {
         EXPECT_FALSE(s.side_width);
         EXPECT_EQ(s.window_size, std::pair(1200.0f, 800.0f));
       }},
      {R"({"later": {"a": [[1, {"b": [true, null]}]], "a": 2}, "later": 3, "welcomed": true})",
       [](const PersistedUiState& s) { EXPECT_TRUE(s.welcomed); }},
      {R"({"keys": {"p": "ctrl-a", "p": "ctrl-b"}, "file_views": {"svg": true, "svg": false}})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.keys.at("p"), "ctrl-b");
         EXPECT_FALSE(s.file_views.at("svg"));
       }},
      {R"({"prompt_presets": [{"id": "p", "prompt": "go", "extra": 1}]})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.prompt_presets.at(0), (PromptPreset{"p", "", "go"}));
       }},
      {R"({"accounts": [{"id": "main"}]})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.accounts.at(0), AccountEntry{.id = "main"});
         EXPECT_EQ(s.to_json()["accounts"][0].size(), 5u);
       }},
      {R"({"session_prefs": {"s": {}, "t": {"model": null, "effort": "low", "fast": null}}})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.session_prefs.at("s"), SessionPref{});
         EXPECT_EQ(s.session_prefs.at("t"), (SessionPref{std::nullopt, "low", std::nullopt}));
         EXPECT_TRUE(s.session_prefs_order.empty());
       }},
      {R"({"reading_size": 255, "chat_max_tokens": 4294967295, "context_window_override": -9223372036854775808})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.reading_size, 255);
         EXPECT_EQ(s.chat_max_tokens, 4294967295u);
         EXPECT_EQ(s.context_window_override, std::numeric_limits<std::int64_t>::min());
       }},
      {R"({"reading_size": -0, "side_width": 2, "voice_output_speed": 1e2})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.reading_size, 0);
         EXPECT_EQ(s.side_width, 2.0f);
         EXPECT_EQ(s.voice_output_speed, 100.0);
       }},
      // Beyond float32's range the value rounds to infinity (written back as null).
      {R"({"side_width": 1e39, "terminal_height": -3.4028235e38,
           "right_split_width": 3.4028235677973366e38})",
       [](const PersistedUiState& s) {
         EXPECT_EQ(s.side_width, std::numeric_limits<float>::infinity());
         EXPECT_EQ(s.terminal_height, -std::numeric_limits<float>::max());
         EXPECT_EQ(s.right_split_width, std::numeric_limits<float>::infinity());  // a tie
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto s = PersistedUiState::from_json(c.text);
    ASSERT_TRUE(s.has_value()) << s.error().message;
    c.check(*s);
  }
}

TEST(PersistedUiStateJson, RejectsTheWholeDocumentOnAnyError) {
  const std::string deep = std::string(200, '[') + std::string(200, ']');
  const std::string fine = std::string(100, '[') + std::string(100, ']');
  ASSERT_TRUE(PersistedUiState::from_json("{\"x\": " + fine + "}").has_value());

  const std::string cases[] = {
      R"({"language": null})",
      R"({"welcomed": true, "language": null})",
      R"({"reading_size": 300})",
      R"({"reading_size": 1.0})",
      R"({"chat_max_tokens": 1.5})",
      R"({"chat_max_tokens": -1})",
      R"({"chat_max_tokens": 4294967296})",
      R"({"context_window_override": 9223372036854775808})",
      R"({"context_window_override": 2.5})",
      R"({"window_size": [1200]})",
      R"({"window_size": [1, 2, 3]})",
      R"({"window_size": {"w": 1, "h": 2}})",
      R"({"side_hidden": null})",
      R"({"side_hidden": 1})",
      R"({"side_width": "12"})",
      R"({"recent": ["a", 1]})",
      R"({"recent": null})",
      R"({"keys": {"a": null}})",
      R"({"file_views": {"svg": "yes"}})",
      R"({"recent": [], "recent": []})",
      R"({"x": 1, "x": 2, "welcomed": true, "welcomed": true})",
      R"({"accounts": [{"id": "main", "id": "a2"}]})",
      R"({"accounts": [{"id": null}]})",
      R"({"accounts": ["main"]})",
      R"({"session_prefs": {"s": {"model": "a", "model": "b"}}})",
      R"({"session_prefs": {"s": {"fast": "yes"}}})",
      R"({"handovers": {"h": {"kind": "k", "session": "s"}}})",
      R"({"handovers": {"h": {"kind": "k", "session": "s", "title": "t", "kind": "k"}}})",
      R"({"prompt_presets": [{"title": 3}]})",
      R"({"x": [1,}, "welcomed": true})",
      R"({"x": 1e400})",
      "{} {}",
      "{} // note",
      "\xEF\xBB\xBF{}",
      "[]",
      "null",
      "",
      "{\"recent\": [\"\xFF\"]}",
      "{\"x\": " + deep + "}",
  };
  for (const std::string& text : cases) {
    EXPECT_FALSE(PersistedUiState::from_json(text).has_value()) << text;
  }
}

TEST(PersistedUiStateJson, NamesTheRepeatedField) {
  auto s = PersistedUiState::from_json(R"({"recent": [], "welcomed": true, "recent": ["a"]})");
  ASSERT_FALSE(s.has_value());
  EXPECT_EQ(s.error().message, "duplicate field `recent`");
}

}  // namespace
}  // namespace kestrov_ide::settings
