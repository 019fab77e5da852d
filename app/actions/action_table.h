#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <typeindex>

#include "app/actions/actions.h"
#include "toolkit/input/action.h"

namespace kestrov_ide {

// A list of action types to walk at compile time:
//
//   RootViewActions::for_each([&](auto action) {
//     using A = decltype(action);
//     root.on_action<A>([this](const A&, toolkit::Window&, toolkit::App&) { ... });
//   });
template <toolkit::Action... As>
struct ActionList {
  static constexpr std::size_t size = sizeof...(As);
  template <class F>
  static void for_each(F&& f) {
    (f(As{}), ...);
  }
};

// The lists one after another, as one list.
template <class... Lists>
struct JoinedActions;
template <class List>
struct JoinedActions<List> {
  using type = List;
};
template <toolkit::Action... As, toolkit::Action... Bs, class... Rest>
struct JoinedActions<ActionList<As...>, ActionList<Bs...>, Rest...>
    : JoinedActions<ActionList<As..., Bs...>, Rest...> {};

// What the main window's root view handles, whatever inside it has the focus: every
// application action but Quit, the window-bound menu commands, the reading size and the
// workbench file panel.
using RootViewActions = ActionList<
    NewSession, Send, StopTurn, FocusComposer, FindInSession, JumpToMessage, SearchSessions,
    DismissOverlay, SwitchEngine, ToggleHarness, RestartCore, StopCore, ChatSignOut, SignOutAccount,
    TogglePalette, ShowShortcuts, ShowSettings, ShowInbox, ShowBoard, ShowToday, ShowTasks,
    ShowReview, ShowPreview, ShowRemote, ShowExtensions, ShowPermissions, OpenFolder, ToggleSide,
    ToggleRight, ToggleSplit, UseLeftHalf, UseRightHalf, ToggleTerminal, NewTerminal, SearchProject,
    QuickOpen, SaveFile, SwitchBranch, RenameSymbol, NewTab, ReopenTab, CloseTab, NextTab, PrevTab,
    SelectTab3, SelectTab4, SelectTab5, SelectTab6, SelectTab7, SelectTab8, SelectTab9,
    AppearanceSystem, AppearanceLight, AppearanceDark, ToggleSuggestions, PickSuggestModel,
    ToggleBackgroundAlerts, OpenTopUp, OpenDashboard, OpenPluginPrompts, OpenPluginTips,
    OpenPluginUsage, kestrov_menu::AboutApp, kestrov_menu::CheckUpdates, kestrov_menu::CloseWindow,
    kestrov_menu::CompactSession, kestrov_menu::ExportSessionMemory, kestrov_menu::MinimizeWindow,
    kestrov_menu::ZoomWindow, kestrov_reading::ReadingBigger, kestrov_reading::ReadingSmaller,
    kestrov_reading::ReadingReset, workbench_files::BenchWide, workbench_files::BenchSplit>;

// What the application handles whatever window has the focus, or none.
using AppActions =
    ActionList<Quit, kestrov_menu::NewWindow, kestrov_menu::HideApp, kestrov_menu::HideOthers,
               kestrov_menu::ShowAllApps, kestrov_menu::OpenDocs, kestrov_menu::OpenWebsite>;

// What the terminal view handles.
using TerminalViewActions =
    ActionList<terminal::CopySelection, terminal::PasteText, terminal::ClearTerminal>;

// Every action of the application, each registered with the toolkit while the program
// loads (before the App exists) by app/actions/action_table.cpp. Each has one owner, so
// the owners' lists together name each action once.
using AllActions = JoinedActions<RootViewActions, AppActions, TerminalViewActions>::type;

// One action as plain data.
struct ActionEntry {
  std::string_view name;
  std::type_index type;
  toolkit::BoxedAction (*make)();
};

// The same lists as data, in the order above. Using either also links the
// registrations into the program.
std::span<const ActionEntry> action_table();
std::span<const ActionEntry> root_view_actions();

}  // namespace kestrov_ide
