#pragma once

#include <string_view>

// Every command of the application: a data-less action whose name is its namespace and
// type, "kestrov_ide::Send". Actions of the application itself live in `kestrov_ide`;
// the menus', the reading size's, the workbench file panel's and the terminal's in the
// nested namespaces of the same names, so the C++ name reads like the action's name.
// Registration and the lists of who handles what: app/actions/action_table.h.

// Declares one data-less action type named "space::Name".
#define KESTROV_ACTION(space, Name)                                    \
  struct Name {                                                        \
    static constexpr std::string_view action_name = #space "::" #Name; \
  }

namespace kestrov_ide {

// Session, composer and engine.
KESTROV_ACTION(kestrov_ide, NewSession);
KESTROV_ACTION(kestrov_ide, Send);
KESTROV_ACTION(kestrov_ide, StopTurn);
KESTROV_ACTION(kestrov_ide, FocusComposer);
KESTROV_ACTION(kestrov_ide, FindInSession);
KESTROV_ACTION(kestrov_ide, JumpToMessage);
KESTROV_ACTION(kestrov_ide, SearchSessions);
KESTROV_ACTION(kestrov_ide, DismissOverlay);
KESTROV_ACTION(kestrov_ide, SwitchEngine);
KESTROV_ACTION(kestrov_ide, ToggleHarness);
KESTROV_ACTION(kestrov_ide, RestartCore);
KESTROV_ACTION(kestrov_ide, StopCore);
KESTROV_ACTION(kestrov_ide, ChatSignOut);
KESTROV_ACTION(kestrov_ide, SignOutAccount);

// Pages, panels and layout.
KESTROV_ACTION(kestrov_ide, TogglePalette);
KESTROV_ACTION(kestrov_ide, ShowShortcuts);
KESTROV_ACTION(kestrov_ide, ShowSettings);
KESTROV_ACTION(kestrov_ide, ShowInbox);
KESTROV_ACTION(kestrov_ide, ShowBoard);
KESTROV_ACTION(kestrov_ide, ShowToday);
KESTROV_ACTION(kestrov_ide, ShowTasks);
KESTROV_ACTION(kestrov_ide, ShowReview);
KESTROV_ACTION(kestrov_ide, ShowPreview);
KESTROV_ACTION(kestrov_ide, ShowRemote);
KESTROV_ACTION(kestrov_ide, ShowExtensions);
KESTROV_ACTION(kestrov_ide, ShowPermissions);
KESTROV_ACTION(kestrov_ide, OpenFolder);
KESTROV_ACTION(kestrov_ide, ToggleSide);
KESTROV_ACTION(kestrov_ide, ToggleRight);
KESTROV_ACTION(kestrov_ide, ToggleSplit);
KESTROV_ACTION(kestrov_ide, UseLeftHalf);
KESTROV_ACTION(kestrov_ide, UseRightHalf);
KESTROV_ACTION(kestrov_ide, ToggleTerminal);
KESTROV_ACTION(kestrov_ide, NewTerminal);
KESTROV_ACTION(kestrov_ide, SearchProject);
KESTROV_ACTION(kestrov_ide, QuickOpen);
KESTROV_ACTION(kestrov_ide, SaveFile);
KESTROV_ACTION(kestrov_ide, SwitchBranch);
KESTROV_ACTION(kestrov_ide, RenameSymbol);

// Tabs of the desk centre.
KESTROV_ACTION(kestrov_ide, NewTab);
KESTROV_ACTION(kestrov_ide, ReopenTab);
KESTROV_ACTION(kestrov_ide, CloseTab);
KESTROV_ACTION(kestrov_ide, NextTab);
KESTROV_ACTION(kestrov_ide, PrevTab);
KESTROV_ACTION(kestrov_ide, SelectTab3);
KESTROV_ACTION(kestrov_ide, SelectTab4);
KESTROV_ACTION(kestrov_ide, SelectTab5);
KESTROV_ACTION(kestrov_ide, SelectTab6);
KESTROV_ACTION(kestrov_ide, SelectTab7);
KESTROV_ACTION(kestrov_ide, SelectTab8);
KESTROV_ACTION(kestrov_ide, SelectTab9);

// Preferences, account, plugins and quitting.
KESTROV_ACTION(kestrov_ide, AppearanceSystem);
KESTROV_ACTION(kestrov_ide, AppearanceLight);
KESTROV_ACTION(kestrov_ide, AppearanceDark);
KESTROV_ACTION(kestrov_ide, ToggleSuggestions);
KESTROV_ACTION(kestrov_ide, PickSuggestModel);
KESTROV_ACTION(kestrov_ide, ToggleBackgroundAlerts);
KESTROV_ACTION(kestrov_ide, OpenTopUp);
KESTROV_ACTION(kestrov_ide, OpenDashboard);
KESTROV_ACTION(kestrov_ide, OpenPluginPrompts);
KESTROV_ACTION(kestrov_ide, OpenPluginTips);
KESTROV_ACTION(kestrov_ide, OpenPluginUsage);
KESTROV_ACTION(kestrov_ide, Quit);

// The application menu's own commands.
namespace kestrov_menu {
KESTROV_ACTION(kestrov_menu, AboutApp);
KESTROV_ACTION(kestrov_menu, CheckUpdates);
KESTROV_ACTION(kestrov_menu, NewWindow);
KESTROV_ACTION(kestrov_menu, CloseWindow);
KESTROV_ACTION(kestrov_menu, MinimizeWindow);
KESTROV_ACTION(kestrov_menu, ZoomWindow);
KESTROV_ACTION(kestrov_menu, HideApp);
KESTROV_ACTION(kestrov_menu, HideOthers);
KESTROV_ACTION(kestrov_menu, ShowAllApps);
KESTROV_ACTION(kestrov_menu, OpenDocs);
KESTROV_ACTION(kestrov_menu, OpenWebsite);
KESTROV_ACTION(kestrov_menu, CompactSession);
KESTROV_ACTION(kestrov_menu, ExportSessionMemory);
}  // namespace kestrov_menu

// The reading text size of conversations.
namespace kestrov_reading {
KESTROV_ACTION(kestrov_reading, ReadingBigger);
KESTROV_ACTION(kestrov_reading, ReadingSmaller);
KESTROV_ACTION(kestrov_reading, ReadingReset);
}  // namespace kestrov_reading

// The workbench's file panel.
namespace workbench_files {
KESTROV_ACTION(workbench_files, BenchWide);
KESTROV_ACTION(workbench_files, BenchSplit);
}  // namespace workbench_files

// The terminal view.
namespace terminal {
KESTROV_ACTION(terminal, CopySelection);
KESTROV_ACTION(terminal, PasteText);
KESTROV_ACTION(terminal, ClearTerminal);
}  // namespace terminal

}  // namespace kestrov_ide

#undef KESTROV_ACTION
