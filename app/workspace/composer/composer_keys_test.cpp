#include "app/workspace/composer/composer_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "toolkit/input/keystroke.h"

namespace kestrov_ide::workspace::composer {
namespace {

using namespace std::chrono_literals;

// What sits over or in front of the composer's input when a key goes down.
struct ComposerKeyState {
  bool mention_rows = false;
  bool slash_rows = false;
  bool chip_on_empty = false;
  bool suggestion = false;
};

// Routes `key` in `state`: the part that took it, or "input" when it went on.
std::string composer_key_taker(const ComposerKeyState& state, std::string_view key) {
  std::string taker = "input";
  auto step = [&](bool takes, const char* name) {
    if (takes) taker = name;
    return takes;
  };
  const ComposerKeySteps steps{
      .move_mention = [&](int) { return step(state.mention_rows, "mention"); },
      .accept_mention = [&] { return step(state.mention_rows, "mention"); },
      .dismiss_mention = [&] { return step(state.mention_rows, "mention"); },
      .move_slash = [&](int) { return step(state.slash_rows, "slash"); },
      .accept_slash = [&] { return step(state.slash_rows, "slash"); },
      .dismiss_slash = [&] { return step(state.slash_rows, "slash"); },
      .remove_chip = [&] { return step(state.chip_on_empty, "chip"); },
      .accept_suggestion = [&] { return step(state.suggestion, "suggestion"); },
  };
  auto keystroke = toolkit::Keystroke::parse(key);
  EXPECT_TRUE(keystroke.has_value()) << key;
  const bool taken = route_composer_key(*keystroke, steps);
  EXPECT_EQ(taken, taker != "input") << key;
  return taker;
}

TEST(ComposerKeysTest, EachKeyGoesToTheFirstPartThatTakesIt) {
  const ComposerKeyState mention{.mention_rows = true};
  const ComposerKeyState both{.mention_rows = true, .slash_rows = true};
  const ComposerKeyState slash{.slash_rows = true};
  const ComposerKeyState chip{.chip_on_empty = true};
  const ComposerKeyState suggestion{.suggestion = true};
  const ComposerKeyState nothing{};
  struct Case {
    const ComposerKeyState& state;
    std::string_view key;
    std::string_view taker;
  };
  const Case cases[] = {
      {mention, "up", "mention"},        {mention, "down", "mention"},
      {mention, "tab", "mention"},       {mention, "shift-tab", "mention"},
      {mention, "enter", "mention"},     {mention, "shift-enter", "input"},
      {mention, "escape", "mention"},    {mention, "backspace", "input"},
      {both, "up", "mention"},           {both, "enter", "mention"},
      {both, "escape", "mention"},       {slash, "down", "slash"},
      {slash, "tab", "slash"},           {slash, "enter", "slash"},
      {slash, "escape", "slash"},        {slash, "ctrl-enter", "input"},
      {slash, "alt-up", "input"},        {slash, "a", "input"},
      {chip, "escape", "chip"},          {chip, "backspace", "chip"},
      {chip, "cmd-backspace", "input"},  {chip, "enter", "input"},
      {suggestion, "tab", "suggestion"}, {suggestion, "shift-tab", "input"},
      {suggestion, "enter", "input"},    {nothing, "tab", "input"},
      {nothing, "escape", "input"},      {nothing, "up", "input"},
  };
  for (const Case& c : cases) EXPECT_EQ(composer_key_taker(c.state, c.key), c.taker) << c.key;
}

TEST(ComposerKeysTest, OnlyTwoQuickEscapesOnAnEmptyComposerRewind) {
  const toolkit::Instant start{};
  struct Press {
    std::string_view key;
    bool empty;
    toolkit::Duration at;
    bool rewinds;
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
  };
  const Case cases[] = {
      {"a quick pair", {{"escape", true, 0ms, false}, {"escape", true, 799ms, true}}},
      {"too slow, then quick after the second",
       {{"escape", true, 0ms, false},
        {"escape", true, 800ms, false},
        {"escape", true, 1500ms, true}}},
      {"a letter between",
       {{"escape", true, 0ms, false}, {"a", false, 100ms, false}, {"escape", true, 200ms, false}}},
      {"text in the composer forgets the first",
       {{"escape", true, 0ms, false},
        {"escape", false, 100ms, false},
        {"escape", true, 200ms, false}}},
      {"a pair is used up",
       {{"escape", true, 0ms, false},
        {"escape", true, 100ms, true},
        {"escape", true, 200ms, false}}},
  };
  for (const Case& c : cases) {
    std::optional<toolkit::Instant> last;
    for (const Press& press : c.presses) {
      EXPECT_EQ(completes_double_escape(last, press.key, press.empty, start + press.at),
                press.rewinds)
          << c.name << " at "
          << std::chrono::duration_cast<std::chrono::milliseconds>(press.at).count() << " ms";
    }
  }
}

}  // namespace
}  // namespace kestrov_ide::workspace::composer
