#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/workspace/steps/command_run.h"

// Short labels built from an entry's raw data, in the UI language: a failed turn, the host and
// folder of an approval, what a sub-agent call did, the meaning of a harmless exit code, and
// the labels other windows show for the same actions.
namespace kestrov_ide::workspace::entries {

// "This turn failed: {message}", the message in the words the user can act on, or "This
// turn failed." without one.
std::string turn_failed_text(std::optional<std::string_view> message);
// "Network access to {host}".
std::string network_access_label(std::string_view host);
// "Folder: {folder}".
std::string folder_label(std::string_view folder);
// What a sub-agent tool call did ("Sub-agent · Spawned 2 agents"); the plain "Sub-agent" for a
// tool name it does not know.
std::string subagent_action_label(std::string_view tool, std::size_t agent_count);

// Why a command's non-zero exit is not an error: "no matches", "no commits yet · exit 128", …
std::string benign_exit_label(const steps::BenignExit& exit);

// The quick-ask box's placeholder: "Ask the agent in {folder}…", or "Ask KESTROV…".
std::string quick_ask_placeholder(std::optional<std::string_view> folder_name);
// "New session", as the keyboard-shortcut table lists it.
std::string new_session_shortcut_label();

}  // namespace kestrov_ide::workspace::entries
