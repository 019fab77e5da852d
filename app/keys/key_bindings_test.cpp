#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/actions/action_table.h"
#include "app/keys/key_bindings.h"
#include "kernel/log.h"
#include "toolkit/element/element_test_support.h"

namespace kestrov_ide {
namespace {

TEST(DefaultKeyTable, RowsInOrderWithTheirContexts) {
  using Row = std::tuple<std::string_view, std::string_view, std::optional<std::string_view>>;
  const std::vector<Row> expected = {
      {"ctrl-o", "kestrov_ide::OpenFolder", {}},
      {"ctrl-n", "kestrov_ide::NewSession", {}},
      {"ctrl-l", "kestrov_ide::FocusComposer", {}},
      {"ctrl-shift-p", "kestrov_ide::TogglePalette", {}},
      {"ctrl-k", "kestrov_ide::TogglePalette", {}},
      {"ctrl-f", "kestrov_ide::FindInSession", {}},
      {"ctrl-shift-j", "kestrov_ide::JumpToMessage", {}},
      {"ctrl-shift-u", "kestrov_ide::OpenPluginUsage", {}},
      {"ctrl-/", "kestrov_ide::ShowShortcuts", {}},
      {"escape", "kestrov_ide::DismissOverlay", "Workspace"},
      {"ctrl-,", "kestrov_ide::ShowSettings", {}},
      {"ctrl-b", "kestrov_ide::ToggleRight", {}},
      {"ctrl-shift-b", "kestrov_ide::ToggleSide", {}},
      {"ctrl-shift-d", "kestrov_ide::ShowBoard", {}},
      {"ctrl-\\", "kestrov_ide::ToggleSplit", {}},
      {"ctrl-1", "kestrov_ide::UseLeftHalf", {}},
      {"ctrl-2", "kestrov_ide::UseRightHalf", {}},
      {"ctrl-.", "kestrov_ide::StopTurn", {}},
      {"ctrl-enter", "kestrov_ide::Send", {}},
      {"ctrl-s", "kestrov_ide::SaveFile", {}},
      {"ctrl-t", "kestrov_ide::NewTab", {}},
      {"ctrl-shift-t", "kestrov_ide::ReopenTab", {}},
      {"ctrl-shift-]", "kestrov_ide::NextTab", {}},
      {"ctrl-tab", "kestrov_ide::NextTab", {}},
      {"ctrl-shift-[", "kestrov_ide::PrevTab", {}},
      {"ctrl-shift-tab", "kestrov_ide::PrevTab", {}},
      {"ctrl-3", "kestrov_ide::SelectTab3", {}},
      {"ctrl-4", "kestrov_ide::SelectTab4", {}},
      {"ctrl-5", "kestrov_ide::SelectTab5", {}},
      {"ctrl-6", "kestrov_ide::SelectTab6", {}},
      {"ctrl-7", "kestrov_ide::SelectTab7", {}},
      {"ctrl-8", "kestrov_ide::SelectTab8", {}},
      {"ctrl-9", "kestrov_ide::SelectTab9", {}},
      {"ctrl-w", "kestrov_ide::CloseTab", {}},
      {"ctrl-p", "kestrov_ide::QuickOpen", {}},
      {"ctrl-`", "kestrov_ide::ToggleTerminal", {}},
      {"ctrl-j", "kestrov_ide::ToggleTerminal", {}},
      {"ctrl-shift-`", "kestrov_ide::NewTerminal", {}},
      {"ctrl-shift-f", "kestrov_ide::SearchProject", {}},
      {"f2", "kestrov_ide::RenameSymbol", {}},
      {"ctrl-i", "kestrov_ide::ShowInbox", {}},
      {"ctrl-shift-k", "kestrov_ide::SearchSessions", {}},
  };
  auto table = default_key_table();
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& [keys, action, context] = expected[i];
    const auto& binding = table[i];
    EXPECT_TRUE(binding.is_valid()) << keys;
    EXPECT_EQ(binding.keys(), keys) << "row " << i + 1;
    EXPECT_EQ(binding.action().name(), action) << keys;
    EXPECT_EQ(binding.context() ? std::optional<std::string_view>(binding.context()->text())
                                : std::nullopt,
              context)
        << keys;
  }
  // The start-up tables parse too: a text that does not would match nothing, silently.
  for (const auto& table :
       {reading_key_table(), bench_key_table(), terminal_key_table(), window_key_table()}) {
    for (const auto& binding : table) EXPECT_TRUE(binding.is_valid()) << binding.keys();
  }
}

// The main window as the keys see it: a root declaring "Workspace" that handles the root
// view's actions, with a terminal inside it (context "Terminal") that handles the
// terminal's; the application handles its own actions whatever has the focus.
class KeysTest : public toolkit::ElementTest {
 protected:
  KeysTest() {
    AppActions::for_each([this](auto action) {
      using A = decltype(action);
      app_->on_action<A>(
          [this](const A&, toolkit::App&) { handled_.emplace_back(A::action_name); });
    });
  }

  void open(const settings::PersistedUiState& state = {}) {
    install_key_bindings(app_, state);
    show([this](toolkit::Window&) -> toolkit::AnyElement {
      auto& root = toolkit::div().id("workspace").key_context("Workspace").track_focus(workspace_);
      RootViewActions::for_each([&](auto action) {
        using A = decltype(action);
        root.on_action<A>([this](const A&, toolkit::Window&, toolkit::App&) {
          handled_.emplace_back(A::action_name);
        });
      });
      auto& term = toolkit::div().id("terminal").key_context("Terminal").track_focus(terminal_);
      TerminalViewActions::for_each([&](auto action) {
        using A = decltype(action);
        term.on_action<A>([this](const A&, toolkit::Window&, toolkit::App&) {
          handled_.emplace_back(A::action_name);
        });
      });
      return root.size_full().child(term.size_full());
    });
  }

  // The action the keys reached with the focus on `where`; empty: none (the keystroke
  // went on as plain input).
  std::string press(const toolkit::FocusHandle& where, std::string_view keys) {
    where.focus(window());
    handled_.clear();
    bool handled = app_.simulate_keystroke(*page_, keys);
    EXPECT_EQ(handled, !handled_.empty()) << keys;
    EXPECT_LE(handled_.size(), 1u) << keys << ": one keystroke, one action";
    return handled_.empty() ? std::string() : handled_.front();
  }

  toolkit::FocusHandle workspace_ = app_->focus_handle();
  toolkit::FocusHandle terminal_ = app_->focus_handle();
  std::vector<std::string> handled_;
};

TEST_F(KeysTest, EveryInstalledKeyReachesItsActionInTheMainWindow) {
  open();
  for (const auto& table :
       {default_key_table(), reading_key_table(), bench_key_table(), window_key_table()}) {
    for (const auto& binding : table) {
      EXPECT_EQ(press(workspace_, binding.keys()), binding.action().name()) << binding.keys();
    }
  }
  EXPECT_EQ(press(workspace_, "ctrl-shift-c"), "") << "copying is the terminal's alone";
}

TEST_F(KeysTest, TheTerminalKeepsTheKeysAShellNeeds) {
  open();
  for (std::string_view keys : {"ctrl-o", "ctrl-n", "ctrl-l", "ctrl-k", "ctrl-b", "ctrl-.",
                                "ctrl-enter", "ctrl-s", "ctrl-w", "ctrl-p", "ctrl-q"}) {
    EXPECT_EQ(press(terminal_, keys), "") << keys << " goes to the terminal";
    EXPECT_NE(press(workspace_, keys), "") << keys << " outside the terminal";
  }
  EXPECT_EQ(press(terminal_, "ctrl-shift-c"), "terminal::CopySelection");
  EXPECT_EQ(press(terminal_, "ctrl-shift-v"), "terminal::PasteText");
  EXPECT_EQ(press(terminal_, "ctrl-j"), "kestrov_ide::ToggleTerminal") << "not freed";
  EXPECT_EQ(press(terminal_, "escape"), "kestrov_ide::DismissOverlay")
      << "the terminal sits inside the main window";
}

TEST_F(KeysTest, CustomShortcutReplacesTheDefaultOfItsRowOnly) {
  settings::PersistedUiState state;
  state.keys["palette"] = "secondary-shift-y";
  state.keys["new-session"] = "secondary-n";  // the default: changes nothing
  state.keys["send"] = "ctrl-x";              // a row the composer handles: not bound
  EXPECT_EQ(custom_key_bindings(state.keys).size(), 2u) << "the palette's pair alone";
  open(state);

  EXPECT_EQ(press(workspace_, "ctrl-shift-y"), "kestrov_ide::TogglePalette");
  EXPECT_EQ(press(workspace_, "ctrl-k"), "") << "the row's default keys are freed";
  EXPECT_EQ(press(workspace_, "ctrl-shift-p"), "kestrov_ide::TogglePalette")
      << "a second default of the action is not the row's";
  EXPECT_EQ(press(terminal_, "ctrl-shift-y"), "kestrov_ide::TogglePalette");
  EXPECT_EQ(press(workspace_, "ctrl-n"), "kestrov_ide::NewSession");
  EXPECT_EQ(press(workspace_, "ctrl-x"), "");
}

TEST_F(KeysTest, AKeyBoundInAContextWinsOverALaterGlobalOne) {
  settings::PersistedUiState state;
  state.keys["shortcuts"] = "escape";
  open(state);
  EXPECT_EQ(press(workspace_, "escape"), "kestrov_ide::DismissOverlay");
  EXPECT_EQ(press(workspace_, "ctrl-/"), "");
  EXPECT_EQ(custom_key_bindings(state.keys).back().action().name(), "kestrov_ide::ShowShortcuts")
      << "the user's binding exists; the window's context outranks it";
}

TEST_F(KeysTest, AnUnparsableCustomShortcutBindsNothingAndNamesItsRow) {
  settings::PersistedUiState state;
  state.keys["palette"] = "ctrl-";
  kestrov_kernel::log::Capture log;
  auto batch = custom_key_bindings(state.keys);
  ASSERT_EQ(batch.size(), 1u) << "only the freed default keys";
  EXPECT_TRUE(batch.front().is_no_action());
  EXPECT_EQ(log.count(kestrov_kernel::log::Level::Warn, "\"palette\""), 1u);

  open(state);
  EXPECT_EQ(press(workspace_, "ctrl-k"), "");
  EXPECT_EQ(press(workspace_, "ctrl-shift-p"), "kestrov_ide::TogglePalette");
}

}  // namespace
}  // namespace kestrov_ide
