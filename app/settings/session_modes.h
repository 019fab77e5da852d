#pragma once

#include <optional>
#include <string_view>

#include "app/settings/persisted_ui_state.h"
#include "engine/records/session_mode.h"

// The agent mode remembered per session in state.json's `session_modes`: a word per
// session key, "ask", "plan" or "full"; auto, the default, is stored as no entry.
namespace kestrov_ide::settings {

using kestrov_ide_engine::records::SessionMode;

inline constexpr SessionMode DEFAULT_SESSION_MODE = SessionMode::Auto;

// "ask", "plan", "auto" or "full".
std::string_view session_mode_word(SessionMode mode);

// A mode word, trimmed and without regard to ASCII case: "ask", "plan", "auto", and
// "full", "full-access" or "full_access"; none for anything else.
std::optional<SessionMode> parse_session_mode(std::string_view word);

// Records `mode` for the session `key`: auto removes the entry; an empty key and the
// local-context scratch session are never stored. The caller saves.
void remember_session_mode(PersistedUiState& state, const std::string& key, SessionMode mode);

// The mode stored for `key`; the default for a missing entry or a word that is no mode.
SessionMode stored_session_mode(const PersistedUiState& state, const std::string& key);

// Full Access lasts until the app quits: a session stored in it reads back from the
// file in the default mode.
void forget_full_access_modes(StringMap& session_modes);

}  // namespace kestrov_ide::settings
