#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings/session_modes.h"
#include "engine/api/engine_kind.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/forward.h"

// The agent modes of a core session, from asking before every edit to Full Access, with
// the texts and icons the composer's mode chip and menu show, and which mode a session
// gets back when it becomes current.
namespace kestrov_ide::workspace {

using settings::SessionMode;

inline constexpr SessionMode AGENT_MODES[] = {SessionMode::Ask, SessionMode::Plan,
                                              SessionMode::Auto, SessionMode::FullAccess};

// The short name, the same in both languages: "Ask", "Plan", "Auto", "Full Access".
std::string_view session_mode_name(SessionMode mode);

// The mode chip's label and the menu's description, in the UI language.
std::string_view agent_mode_label(SessionMode mode);
std::string_view agent_mode_description(SessionMode mode);
// "icons/hand.svg", "icons/file-text.svg", "icons/sparkles.svg", "icons/triangle-alert.svg".
std::string_view agent_mode_icon_path(SessionMode mode);
// The mode's icon; Full Access is drawn in the warning amber, the others take the
// container's colour. The caller sizes it.
toolkit::Svg& agent_mode_icon(SessionMode mode, const toolkit::App& app);

// The chip: its caption, the toolbar's estimate label "Mode Plan only", and its tooltip
// (the explanation alone while the label shows, else "{label} · {explanation}").
std::string_view agent_mode_caption();
std::string agent_mode_toolbar_label(SessionMode mode);
std::string agent_mode_chip_tooltip(SessionMode mode, bool label_shown);

// Only a switch into Full Access from another mode asks first.
bool needs_full_access_confirmation(SessionMode requested, SessionMode current);

// The confirmation asked before Full Access is turned on; answer 0 turns it on.
struct FullAccessPrompt {
  std::string_view title;
  std::string_view detail;
  std::string_view turn_on;
  std::string_view cancel;
};
FullAccessPrompt full_access_prompt();

// "Applied Plan mode live."
std::string applied_mode_live_text(SessionMode mode);

// Modes are kept per session only for the local core on this computer.
bool keeps_session_modes(kestrov_ide_engine::api::EngineKind kind, bool remote_link);

// The mode a session gets when it becomes current: its stored mode for a core session on
// this computer, else the default.
SessionMode restored_session_mode(const settings::PersistedUiState& state, const std::string& key,
                                  kestrov_ide_engine::api::EngineKind kind, bool remote_link);

}  // namespace kestrov_ide::workspace
