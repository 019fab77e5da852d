#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/input/keymap.h"

namespace toolkit {
namespace {

template <int N>
struct Act {
  static constexpr std::string_view action_name = N == 0   ? "test::Zero"
                                                  : N == 1 ? "test::One"
                                                  : N == 2 ? "test::Two"
                                                  : N == 3 ? "test::Three"
                                                           : "test::Four";
};
using Zero = Act<0>;
using One = Act<1>;
using Two = Act<2>;
using Three = Act<3>;
using Four = Act<4>;

KeyBinding bind(std::string_view keys, BoxedAction action,
                std::optional<std::string_view> context = std::nullopt) {
  auto binding = KeyBinding::parse(keys, std::move(action), context);
  EXPECT_TRUE(binding.has_value()) << keys;
  return std::move(*binding);
}

// The actions a typed keystroke reaches in the given focus path, highest precedence first.
std::vector<std::string_view> reached(const Keymap& keymap, std::string_view keys,
                                      const std::vector<KeyContext>& path) {
  std::vector<std::string_view> names;
  for (const auto* binding : keymap.bindings_for_input(*Keystroke::parse(keys), path)) {
    names.push_back(binding->action().name());
  }
  return names;
}

std::vector<std::string> keys_of(const std::vector<const KeyBinding*>& bindings) {
  std::vector<std::string> keys;
  for (const auto* binding : bindings) keys.push_back(binding->keys());
  return keys;
}

using Names = std::vector<std::string_view>;

TEST(Keymap, DeeperContextWinsThenTheLaterBinding) {
  Keymap keymap;
  keymap.add_bindings({bind("ctrl-k", Zero{}), bind("ctrl-k", One{}, "Workspace"),
                       bind("ctrl-k", Two{}, "Editor"), bind("ctrl-l", One{}, "Workspace"),
                       bind("ctrl-j", One{}, "Workspace")});
  keymap.add_bindings(
      {bind("ctrl-k", Three{}), bind("ctrl-l", Four{}), bind("ctrl-j", Two{}, "Workspace")});

  const std::vector<KeyContext> editor_in_workspace = {"Workspace", "Editor"};
  const std::vector<KeyContext> workspace = {"Workspace"};
  EXPECT_EQ(reached(keymap, "ctrl-k", editor_in_workspace),
            (Names{"test::Two", "test::One", "test::Three", "test::Zero"}));
  EXPECT_EQ(reached(keymap, "ctrl-k", workspace),
            (Names{"test::One", "test::Three", "test::Zero"}));
  EXPECT_EQ(reached(keymap, "ctrl-k", {}), (Names{"test::Three", "test::Zero"}));
  // A context that holds beats no context, even when the other binding came later.
  EXPECT_EQ(reached(keymap, "ctrl-l", workspace), (Names{"test::One", "test::Four"}));
  // Same depth: the later batch wins.
  EXPECT_EQ(reached(keymap, "ctrl-j", editor_in_workspace), (Names{"test::Two", "test::One"}));
  EXPECT_EQ(reached(keymap, "ctrl-x", workspace), Names{});
}

TEST(Keymap, NoActionFreesAKeystrokeWhereItsContextHolds) {
  Keymap keymap;
  keymap.add_bindings({bind("ctrl-k", One{}), bind("escape", Two{}, "Workspace")});
  keymap.add_bindings({bind("ctrl-k", NoAction{}, "Terminal"), bind("ctrl-k", Three{}, "Search")});

  EXPECT_EQ(reached(keymap, "ctrl-k", {"Workspace"}), Names{"test::One"});
  EXPECT_EQ(reached(keymap, "ctrl-k", {"Workspace", "Terminal"}), Names{})
      << "the terminal gets ctrl-k as input";
  EXPECT_EQ(reached(keymap, "ctrl-k", {"Workspace", "Terminal", "Search"}), Names{"test::Three"})
      << "a binding deeper than the freeing one still applies";
  EXPECT_EQ(reached(keymap, "escape", {"Workspace", "Terminal"}), Names{"test::Two"});
}

// Defaults, then the user's shortcut moving an action to other keys: the default keys
// are bound to the no-op action and the new keys to the action, in a later batch.
TEST(Keymap, UserOverrideMovesAnActionAndReverseLookupFollows) {
  Keymap keymap;
  keymap.add_bindings({bind("ctrl-shift-p", One{}), bind("ctrl-k", One{}),
                       bind("escape", Two{}, "Workspace"), bind("ctrl-j", Three{})});
  keymap.add_bindings({bind("ctrl-k", NoAction{}, "Terminal")});
  EXPECT_EQ(keys_of(keymap.bindings_for_action(One{})),
            (std::vector<std::string>{"ctrl-shift-p", "ctrl-k"}));
  EXPECT_EQ(keymap.binding_for_action(One{})->keys(), "ctrl-k");

  keymap.add_bindings({bind("ctrl-k", NoAction{}), bind("ctrl-alt-p", One{})});
  EXPECT_EQ(reached(keymap, "ctrl-alt-p", {"Workspace"}), Names{"test::One"});
  EXPECT_EQ(reached(keymap, "ctrl-k", {"Workspace"}), Names{});
  EXPECT_EQ(reached(keymap, "ctrl-shift-p", {"Workspace"}), Names{"test::One"})
      << "the second default of the action is untouched";
  EXPECT_EQ(keys_of(keymap.bindings_for_action(One{})),
            (std::vector<std::string>{"ctrl-shift-p", "ctrl-alt-p"}));
  EXPECT_EQ(keymap.binding_for_action(One{})->keys(), "ctrl-alt-p");

  // Bound in a context: shown only where the context holds.
  EXPECT_EQ(keys_of(keymap.bindings_for_action(Two{})), (std::vector<std::string>{"escape"}));
  EXPECT_EQ(keymap.binding_for_action(Two{}, std::vector<KeyContext>{}), nullptr);
  EXPECT_EQ(keymap.binding_for_action(Two{}, std::vector<KeyContext>{"Workspace"})->keys(),
            "escape");
  // Taken by a deeper context: not shown there.
  keymap.add_bindings({bind("ctrl-j", Four{}, "Terminal")});
  EXPECT_EQ(keymap.binding_for_action(Three{}, std::vector<KeyContext>{"Workspace", "Terminal"}),
            nullptr);
  EXPECT_EQ(keymap.binding_for_action(Three{}, std::vector<KeyContext>{"Workspace"})->keys(),
            "ctrl-j");
  EXPECT_EQ(keymap.binding_for_action(Zero{}), nullptr);
}

TEST(Keymap, RebindingTheSameKeysLaterRestoresThem) {
  Keymap keymap;
  keymap.add_bindings({bind("ctrl-k", One{})});
  auto version = keymap.version();
  keymap.add_bindings({bind("ctrl-k", NoAction{}), bind("ctrl-k", One{})});
  EXPECT_GT(keymap.version(), version);
  EXPECT_EQ(reached(keymap, "ctrl-k", {}), Names{"test::One"});
  EXPECT_EQ(keys_of(keymap.bindings_for_action(One{})), (std::vector<std::string>{"ctrl-k"}));
}

TEST(Keymap, BadBindingTextsAreErrorsOrMatchNothing) {
  auto bad_keys = KeyBinding::parse("ctrl-shift", One{});
  ASSERT_FALSE(bad_keys.has_value());
  EXPECT_EQ(bad_keys.error().text, "invalid keystroke \"ctrl-shift\": \"shift\" is not a key");
  auto bad_context = KeyBinding::parse("ctrl-k", One{}, "Terminal &&");
  ASSERT_FALSE(bad_context.has_value());
  EXPECT_EQ(bad_context.error().text,
            "invalid key context \"Terminal &&\": \"\" is not a context term");

  // The program's own tables: a typo is logged and binds nothing.
  Keymap keymap;
  keymap.add_bindings({KeyBinding::of("ctrl-", One{}), KeyBinding::of("ctrl-k", Two{})});
  EXPECT_EQ(keymap.size(), 2u);
  EXPECT_EQ(reached(keymap, "ctrl-k", {}), Names{"test::Two"});
  EXPECT_TRUE(keymap.bindings_for_action(One{}).empty());
}

TEST(KeyContexts, PredicatesHoldInOneElementsContext) {
  KeyContext terminal("Terminal");
  KeyContext editor = KeyContext("Editor").set("mode", "full");
  struct Case {
    std::string_view predicate;
    bool on_terminal;
    bool on_editor;
  };
  const std::vector<Case> cases = {
      {"Terminal", true, false},
      {" Editor ", false, true},
      {"!Terminal", false, true},
      {"Editor && mode == full", false, true},
      {"Editor && mode != full", false, false},
      {"mode != full", true, false},
      {"Editor&&!Terminal", false, true},
  };
  for (const auto& c : cases) {
    auto predicate = KeyBindingContextPredicate::parse(c.predicate);
    ASSERT_TRUE(predicate.has_value()) << c.predicate;
    EXPECT_EQ(predicate->eval(terminal), c.on_terminal) << c.predicate;
    EXPECT_EQ(predicate->eval(editor), c.on_editor) << c.predicate;
  }
  for (std::string_view bad : {"", "&& Editor", "Editor Terminal", "mode ==", "== full", "!"}) {
    EXPECT_FALSE(KeyBindingContextPredicate::parse(bad).has_value()) << bad;
  }

  const std::vector<KeyContext> path = {"Workspace", editor, terminal};
  EXPECT_EQ(KeyBindingContextPredicate::parse("Terminal")->deepest_match(path), 3u);
  EXPECT_EQ(KeyBindingContextPredicate::parse("Workspace")->deepest_match(path), 1u);
  EXPECT_EQ(KeyBindingContextPredicate::parse("!Editor")->deepest_match(path), 3u);
  EXPECT_EQ(KeyBindingContextPredicate::parse("Picker")->deepest_match(path), std::nullopt);
}

}  // namespace
}  // namespace toolkit
