#pragma once

// What the main window's root view does with its actions. An action without a body here
// does nothing yet: the part of the window it belongs to declares its body below and
// defines it in its own file.

#include "app/actions/actions.h"
#include "app/workspace/workspace.h"

namespace kestrov_ide::workspace {

template <class A>
void Workspace::on_root_action(const A&, toolkit::Window&, Cx&) {}

template <>
void Workspace::on_root_action(const ToggleSide&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ToggleRight&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowReview&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SearchProject&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const NewSession&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const Send&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const StopTurn&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const FocusComposer&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SaveFile&, toolkit::Window&, Cx&);

// The palettes (workspace_palettes.cpp).
template <>
void Workspace::on_root_action(const TogglePalette&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const QuickOpen&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SwitchBranch&, toolkit::Window&, Cx&);

// The local core's life (workspace_core_life.cpp).
template <>
void Workspace::on_root_action(const RestartCore&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const StopCore&, toolkit::Window&, Cx&);

// workspace_memory_export.cpp
template <>
void Workspace::on_root_action(const kestrov_menu::ExportSessionMemory&, toolkit::Window&, Cx&);

// Pages, sheets, the account and plugins (workspace_actions_pages.cpp).
template <>
void Workspace::on_root_action(const ShowSettings&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowToday&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowTasks&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowRemote&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowExtensions&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowBoard&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowPreview&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowInbox&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowShortcuts&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ShowPermissions&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const OpenFolder&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const OpenDashboard&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const OpenTopUp&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const OpenPluginTips&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const OpenPluginUsage&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const OpenPluginPrompts&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ChatSignOut&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SignOutAccount&, toolkit::Window&, Cx&);

// Tabs of the desk centre (workspace_actions_tabs.cpp).
template <>
void Workspace::on_root_action(const SelectTab3&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SelectTab4&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SelectTab5&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SelectTab6&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SelectTab7&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SelectTab8&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const SelectTab9&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const NextTab&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const PrevTab&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const UseLeftHalf&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const UseRightHalf&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const NewTab&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ReopenTab&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const CloseTab&, toolkit::Window&, Cx&);

// Engine, panels and preferences (workspace_actions_switches.cpp).
template <>
void Workspace::on_root_action(const SwitchEngine&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ToggleSplit&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ToggleTerminal&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const NewTerminal&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ToggleHarness&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ToggleSuggestions&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const PickSuggestModel&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const ToggleBackgroundAlerts&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const AppearanceDark&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const AppearanceLight&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const AppearanceSystem&, toolkit::Window&, Cx&);

// The session page's finders and overlays (workspace_actions_session.cpp).
template <>
void Workspace::on_root_action(const SearchSessions&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const FindInSession&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const JumpToMessage&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const RenameSymbol&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const DismissOverlay&, toolkit::Window&, Cx&);

// The window's menu commands, the reading size and the files bench (workspace_actions_menu.cpp).
template <>
void Workspace::on_root_action(const kestrov_menu::ZoomWindow&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_menu::MinimizeWindow&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_menu::CloseWindow&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_menu::CheckUpdates&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_menu::CompactSession&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_menu::AboutApp&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_reading::ReadingBigger&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_reading::ReadingSmaller&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const kestrov_reading::ReadingReset&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const workbench_files::BenchWide&, toolkit::Window&, Cx&);
template <>
void Workspace::on_root_action(const workbench_files::BenchSplit&, toolkit::Window&, Cx&);

}  // namespace kestrov_ide::workspace
