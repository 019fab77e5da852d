#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/input/keystroke.h"

namespace toolkit {
namespace {

struct ParseCase {
  std::string_view text;
  // The text form of what was read, modifiers in their fixed order.
  std::string_view read_as;
};

TEST(Keystrokes, ParseTheBindingForms) {
  const std::vector<ParseCase> cases = {
      {"ctrl-shift-p", "ctrl-shift-p"},
      {"shift-ctrl-p", "ctrl-shift-p"},
      {"secondary-k", "ctrl-k"},
      {"alt-shift-space", "alt-shift-space"},
      {"cmd-k", "cmd-k"},
      {"super-k", "cmd-k"},
      {"fn-f2", "fn-f2"},
      {"f2", "f2"},
      {"F12", "f12"},
      {"Ctrl-Shift-P", "ctrl-shift-p"},
      {"ctrl--", "ctrl--"},
      {"ctrl-shift--", "ctrl-shift--"},
      {"-", "-"},
      {"ctrl-=", "ctrl-="},
      {"ctrl-+", "ctrl-+"},
      {"ctrl-shift-]", "ctrl-shift-]"},
      {"ctrl-\\", "ctrl-\\"},
      {"ctrl-alt-\\", "ctrl-alt-\\"},
      {"ctrl-`", "ctrl-`"},
      {"ctrl-,", "ctrl-,"},
      {"ctrl-.", "ctrl-."},
      {"ctrl-/", "ctrl-/"},
      {"ctrl-enter", "ctrl-enter"},
      {"shift-tab", "shift-tab"},
      {"escape", "escape"},
      {"pageup", "pageup"},
      {"ctrl-1", "ctrl-1"},
      {"é", "é"},
  };
  for (const auto& c : cases) {
    auto keystroke = Keystroke::parse(c.text);
    ASSERT_TRUE(keystroke.has_value()) << c.text << ": " << keystroke.error().text;
    EXPECT_EQ(keystroke->unparse(), c.read_as) << c.text;
    EXPECT_EQ(Keystroke::parse(keystroke->unparse())->unparse(), c.read_as) << "round trip";
  }
  auto minus = Keystroke::parse("ctrl--");
  EXPECT_EQ(minus->key, "-");
  EXPECT_TRUE(minus->modifiers.control);
  EXPECT_FALSE(minus->modifiers.shift);
}

TEST(Keystrokes, UnreadableTextsGiveAnErrorThatNamesTheText) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"", "invalid keystroke \"\": the text is empty"},
      {"ctrl-", "invalid keystroke \"ctrl-\": the key after the modifiers is missing"},
      {"-k", "invalid keystroke \"-k\": a modifier is empty"},
      {"--", "invalid keystroke \"--\": a modifier is missing"},
      {"ctrl--k", "invalid keystroke \"ctrl--k\": a modifier is empty"},
      {"hyper-k", "invalid keystroke \"hyper-k\": \"hyper\" is not a modifier"},
      {"ctrl-ctrl-k", "invalid keystroke \"ctrl-ctrl-k\": the modifier \"ctrl\" is repeated"},
      {"ctrl-secondary-k",
       "invalid keystroke \"ctrl-secondary-k\": the modifier \"secondary\" is repeated"},
      {"ctrl-k ctrl-c",
       "invalid keystroke \"ctrl-k ctrl-c\": only one keystroke is allowed, "
       "not a sequence"},
      {"ctrl-kk", "invalid keystroke \"ctrl-kk\": \"kk\" is not a key"},
      {"f25", "invalid keystroke \"f25\": \"f25\" is not a key"},
      {"f0", "invalid keystroke \"f0\": \"f0\" is not a key"},
      {"1–4", "invalid keystroke \"1–4\": \"1–4\" is not a key"},
  };
  for (const auto& [text, error] : cases) {
    auto keystroke = Keystroke::parse(text);
    ASSERT_FALSE(keystroke.has_value()) << text;
    EXPECT_EQ(keystroke.error().text, error);
  }
}

Keystroke typed(Modifiers modifiers, std::string key, std::optional<std::string> text) {
  return Keystroke{modifiers, std::move(key), std::move(text)};
}

TEST(Keystrokes, ShiftedPunctuationMatchesByTheCharacterItGives) {
  const Modifiers ctrl{.control = true};
  const Modifiers ctrl_shift{.control = true, .shift = true};
  struct MatchCase {
    std::string_view binding;
    Keystroke typed;
    bool matches;
  };
  const std::vector<MatchCase> cases = {
      // The platform names the key unshifted and reports the character it gave.
      {"ctrl-+", typed(ctrl_shift, "=", "+"), true},
      {"ctrl-=", typed(ctrl_shift, "=", "+"), false},
      {"ctrl-shift-=", typed(ctrl_shift, "=", "+"), true},
      {"ctrl-=", typed(ctrl, "=", "="), true},
      // The platform names the key by the shifted character.
      {"ctrl-+", typed(ctrl_shift, "+", "+"), true},
      // The keypad's plus needs no shift.
      {"ctrl-+", typed(ctrl, "+", "+"), true},
      {"ctrl-shift-]", typed(ctrl_shift, "]", "}"), true},
      {"ctrl-]", typed(ctrl_shift, "]", "}"), false},
      {"ctrl-/", typed(ctrl_shift, "/", "?"), false},
      {"ctrl-?", typed(ctrl_shift, "/", "?"), true},
      {"ctrl--", typed(ctrl, "-", "-"), true},
      {"ctrl--", typed(ctrl_shift, "-", "_"), false},
      // Without the character, shifted punctuation needs a binding that names shift.
      {"ctrl-+", typed(ctrl_shift, "=", std::nullopt), false},
      // Letters: shift is never implied.
      {"ctrl-p", typed(ctrl_shift, "p", "P"), false},
      {"ctrl-shift-p", typed(ctrl_shift, "p", "P"), true},
      {"ctrl-shift-p", typed(Modifiers{.control = true, .alt = true, .shift = true}, "p", "P"),
       false},
  };
  for (const auto& c : cases) {
    auto binding = Keystroke::parse(c.binding);
    ASSERT_TRUE(binding.has_value()) << c.binding;
    EXPECT_EQ(binding->matches(c.typed), c.matches)
        << c.binding << " against " << c.typed.unparse() << " giving "
        << c.typed.key_char.value_or("(nothing)");
  }
}

}  // namespace
}  // namespace toolkit
