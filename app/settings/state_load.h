#pragma once

#include <string>
#include <string_view>

#include "app/settings/persisted_ui_state.h"

// Start-up: the persisted state, its accounts put in order, and the UI language.
namespace kestrov_ide::settings {

// The first of LC_ALL, LC_MESSAGES and LANG that is set, valid UTF-8 and neither
// empty, "C" nor "POSIX"; empty when there is none.
std::string system_locale();

// Whether a locale name means English: it begins with "en" in any case, after
// trimming white space.
bool locale_is_english(std::string_view locale);

// The language the UI starts in: `language` when it is exactly "en" or "vi", else
// the system locale's.
bool starts_in_english(const PersistedUiState& state);

// The start-up sequence: loads the state, makes sure of the main account, and sets
// UI_ENGLISH before anything is drawn. Returns the record for the window.
PersistedUiState load_state_at_start();

}  // namespace kestrov_ide::settings
