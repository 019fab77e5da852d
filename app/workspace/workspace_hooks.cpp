#include "app/workspace/workspace.h"

// Steps of the window whose work belongs to its other parts. Construction and the inputs
// call them in their places already; each body arrives with its part.
namespace kestrov_ide::workspace {

// The inputs of the Chat AI panels (memory note, instructions, presets, folders, plugins,
// bearer token).
void Workspace::build_chat_panel_inputs(Cx&) {}
// Reads the active account once the core answers.
void Workspace::spawn_account_refresh(Cx&) {}
// The language servers' producers of `language_events_`.
void Workspace::start_language_event_producers(Cx&) {}
// Moves the open editors' marks to what a language server reported.
void Workspace::apply_language_event(const LanguageEvent&, Cx&) {}
void Workspace::open_terminal(toolkit::Window&, Cx&) {}
void Workspace::sync_active_tab(Cx&) {}
void Workspace::start_inline_suggest(Cx&) {}
// Every 60 s: the accounts and the cores of `core_list_`.
void Workspace::start_accounts_task(Cx&) {}
// No Chat AI session exists until its token store does.
void Workspace::check_chat_account(toolkit::Window&, Cx&) {}
// Every 30 minutes after a first wait of 4 s: the latest release of the program.
void Workspace::start_release_check(Cx&) {}
void Workspace::start_public_config_task(Cx&) {}
void Workspace::start_team_config_task(Cx&) {}
// Every 15 s: the next steps and the checks of open pull requests.
void Workspace::start_next_steps_watcher(Cx&) {}
// The tray icon, as the sender of `tray_events_`.
void Workspace::start_tray_event_producers(Cx&) {}
void Workspace::build_tray_menu(Cx&) {}
void Workspace::forget_session_marks(const std::string&, Cx&) {}
void Workspace::submit_sign_in_code(toolkit::Window&, Cx&) {}
void Workspace::submit_pairing_code(toolkit::Window&, Cx&) {}
void Workspace::submit_symbol_rename(toolkit::Window&, Cx&) {}
void Workspace::submit_session_rename(toolkit::Window&, Cx&) {}
void Workspace::submit_session_message(toolkit::Window&, Cx&) {}
void Workspace::apply_core_path(toolkit::Window&, Cx&) {}
void Workspace::choose_model_search_row(toolkit::Window&, Cx&) {}
void Workspace::choose_model_list_row(toolkit::Window&, Cx&) {}
void Workspace::choose_project_finder_row(toolkit::Window&, Cx&) {}
void Workspace::open_side_session(const std::string&, toolkit::Window&, Cx&) {}

}  // namespace kestrov_ide::workspace
