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

}  // namespace kestrov_ide::workspace
