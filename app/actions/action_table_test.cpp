#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/actions/action_table.h"
#include "toolkit/app/test_app.h"

namespace kestrov_ide {
namespace {

// Every action the application declares, by namespace, as menus, key maps and the
// command palette name them.
const std::map<std::string_view, std::vector<std::string_view>> EXPECTED = {
    {"kestrov_ide",
     {"NewSession",
      "Send",
      "StopTurn",
      "FocusComposer",
      "FindInSession",
      "JumpToMessage",
      "SearchSessions",
      "DismissOverlay",
      "SwitchEngine",
      "ToggleHarness",
      "RestartCore",
      "StopCore",
      "ChatSignOut",
      "SignOutAccount",
      "TogglePalette",
      "ShowShortcuts",
      "ShowSettings",
      "ShowInbox",
      "ShowBoard",
      "ShowToday",
      "ShowTasks",
      "ShowReview",
      "ShowPreview",
      "ShowRemote",
      "ShowExtensions",
      "ShowPermissions",
      "OpenFolder",
      "ToggleSide",
      "ToggleRight",
      "ToggleSplit",
      "UseLeftHalf",
      "UseRightHalf",
      "ToggleTerminal",
      "NewTerminal",
      "SearchProject",
      "QuickOpen",
      "SaveFile",
      "SwitchBranch",
      "RenameSymbol",
      "NewTab",
      "ReopenTab",
      "CloseTab",
      "NextTab",
      "PrevTab",
      "SelectTab3",
      "SelectTab4",
      "SelectTab5",
      "SelectTab6",
      "SelectTab7",
      "SelectTab8",
      "SelectTab9",
      "AppearanceSystem",
      "AppearanceLight",
      "AppearanceDark",
      "ToggleSuggestions",
      "PickSuggestModel",
      "ToggleBackgroundAlerts",
      "OpenTopUp",
      "OpenDashboard",
      "OpenPluginPrompts",
      "OpenPluginTips",
      "OpenPluginUsage",
      "Quit"}},
    {"kestrov_menu",
     {"AboutApp", "CheckUpdates", "NewWindow", "CloseWindow", "MinimizeWindow", "ZoomWindow",
      "HideApp", "HideOthers", "ShowAllApps", "OpenDocs", "OpenWebsite", "CompactSession",
      "ExportSessionMemory"}},
    {"kestrov_reading", {"ReadingBigger", "ReadingSmaller", "ReadingReset"}},
    {"workbench_files", {"BenchWide", "BenchSplit"}},
    {"terminal", {"CopySelection", "PasteText", "ClearTerminal"}},
};

template <class List>
std::set<std::string> names_of() {
  std::set<std::string> names;
  List::for_each([&](auto action) { names.emplace(decltype(action)::action_name); });
  return names;
}

TEST(ActionTable, EveryNameIsRegisteredBeforeTheAppAndBuildsItself) {
  std::set<std::string> expected;
  for (const auto& [space, actions] : EXPECTED) {
    for (auto action : actions) expected.insert(std::string(space) + "::" + std::string(action));
  }
  ASSERT_EQ(expected.size(), 84u);

  std::set<std::string> declared;
  for (const auto& entry : action_table()) {
    EXPECT_TRUE(declared.emplace(entry.name).second) << entry.name << " declared twice";
    EXPECT_EQ(entry.make().name(), entry.name);
    EXPECT_EQ(entry.make().type(), entry.type);
  }
  EXPECT_EQ(declared, expected);
  EXPECT_EQ(names_of<AllActions>(), expected);

  // The app finds each by name and by type without being told about them.
  toolkit::TestApp app;
  for (const auto& entry : action_table()) {
    auto built = app->build_action(entry.name);
    ASSERT_TRUE(built.has_value()) << entry.name << ": " << built.error().text;
    EXPECT_EQ(built->name(), entry.name);
    EXPECT_EQ(built->type(), entry.type) << entry.name;
    const auto* by_type = app->actions().find(entry.type);
    ASSERT_NE(by_type, nullptr) << entry.name;
    EXPECT_EQ(by_type->name, entry.name);
  }
}

TEST(ActionTable, BuildingIgnoresTheValueAndActionsDifferByType) {
  toolkit::TestApp app;
  const toolkit::BoxedAction send = Send{};
  for (const auto& value :
       {toolkit::Json(), toolkit::Json::parse(R"({"text": "hi", "n": 2})"), toolkit::Json(3)}) {
    auto built = app->build_action("kestrov_ide::Send", value);
    ASSERT_TRUE(built.has_value()) << value.dump();
    EXPECT_TRUE(*built == send) << value.dump();
  }
  // Data-less all, yet two of them are equal only when they are the same action.
  for (const auto& a : action_table()) {
    for (const auto& b : action_table()) {
      EXPECT_EQ(a.make() == b.make(), a.name == b.name) << a.name << " vs " << b.name;
    }
  }
  EXPECT_TRUE(toolkit::BoxedAction(SelectTab9{}).clone() == toolkit::BoxedAction(SelectTab9{}));
}

// Every action has exactly one kind of owner: the main window, the application or the
// terminal; an action in none of the lists would do nothing wherever it is dispatched.
TEST(ActionTable, EveryActionHasOneOwner) {
  auto root = names_of<RootViewActions>();
  auto app = names_of<AppActions>();
  auto term = names_of<TerminalViewActions>();
  EXPECT_EQ(root.size() + app.size() + term.size(), 84u);
  std::set<std::string> all = root;
  all.insert(app.begin(), app.end());
  all.insert(term.begin(), term.end());
  EXPECT_EQ(all, names_of<AllActions>()) << "the lists overlap or miss an action";

  EXPECT_FALSE(root.contains("kestrov_ide::Quit")) << "quitting works with no window";
  EXPECT_TRUE(app.contains("kestrov_ide::Quit"));
  for (auto window_bound : {"kestrov_menu::CloseWindow", "kestrov_menu::MinimizeWindow",
                            "kestrov_menu::ZoomWindow", "kestrov_menu::CompactSession"}) {
    EXPECT_TRUE(root.contains(window_bound)) << window_bound;
  }
  EXPECT_EQ(term, (std::set<std::string>{"terminal::ClearTerminal", "terminal::CopySelection",
                                         "terminal::PasteText"}));

  std::vector<std::string> as_data;
  for (const auto& entry : root_view_actions()) as_data.emplace_back(entry.name);
  EXPECT_EQ(std::set<std::string>(as_data.begin(), as_data.end()), root);
  EXPECT_EQ(as_data.size(), root.size());
}

}  // namespace
}  // namespace kestrov_ide
