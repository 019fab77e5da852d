#pragma once

#include <vector>

#include "app/settings/persisted_ui_state.h"
#include "toolkit/forward.h"
#include "toolkit/input/keymap.h"

namespace kestrov_ide {

// The key bindings of the application, in the order they are installed; later ones win
// among bindings of equal context depth (toolkit::Keymap).

// The 42 default bindings of the application's actions; "escape" dismisses overlays
// only inside the main window (context "Workspace").
std::vector<toolkit::KeyBinding> default_key_table();
// Reading text size: ctrl-= and ctrl-+ bigger, ctrl-- smaller, ctrl-0 the default.
std::vector<toolkit::KeyBinding> reading_key_table();
// The workbench's file panel: ctrl-shift-m wide, ctrl-alt-\ two files side by side.
std::vector<toolkit::KeyBinding> bench_key_table();
// Inside a terminal (context "Terminal"): copy and paste, and the eleven application
// keys freed so that the shell gets them.
std::vector<toolkit::KeyBinding> terminal_key_table();
// Window and quit keys, everywhere.
std::vector<toolkit::KeyBinding> window_key_table();

void bind_reading_keys(toolkit::App& app);
void bind_bench_keys(toolkit::App& app);

// The user's own keys for shortcut rows with an action (`keys`: row id -> binding text):
// a stored text that differs from the row's default frees the default keys and binds the
// stored ones. A text that does not parse binds nothing (and is logged with the row's
// id), while the default keys stay freed. One batch, to be installed after every default.
std::vector<toolkit::KeyBinding> custom_key_bindings(const settings::StringMap& keys);
void apply_custom_key_bindings(toolkit::App& app, const settings::StringMap& keys);

// The defaults, then the reading size, the file panel and the user's keys.
void default_key_bindings(toolkit::App& app, const settings::PersistedUiState& state);

// Everything, once at start-up before the main window opens: default_key_bindings,
// then the terminal's and then the window keys.
void install_key_bindings(toolkit::App& app, const settings::PersistedUiState& state);

}  // namespace kestrov_ide
