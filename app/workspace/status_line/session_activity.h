#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/kit/working.h"
#include "engine/conversation/timeline.h"

// What the agent of a running turn does now, read from the end of the session's timeline,
// and when the turn began: the label and look of the line under the turn.
namespace kestrov_ide::workspace::status_line {

enum class SessionActivity : std::uint8_t {
  Thinking = 0,
  Responding = 1,
  RunningCommand = 2,
  EditingFiles = 3,
  SearchingWeb = 4,
  UsingTool = 5,
  ControllingDevice = 6,
  CoordinatingSubagents = 7,
  WaitingForApproval = 8,
  WaitingForAnswer = 9,
  Reconnecting = 10,
};

// The activity's label in the UI language ("Running a command").
std::string_view activity_label(SessionActivity activity);
// Busy for the agent's own work, waiting-for-user for a request, reconnecting.
kit::WorkingKind activity_kind(SessionActivity activity);

// Whether the tool is the one that drives this computer's screen and input.
bool is_computer_use_tool(std::optional<std::string_view> server, std::string_view tool);

// The activity the timeline's last entries tell; `reasoning_on` picks Thinking over
// Responding when nothing more telling is there.
SessionActivity last_entry_wait_state(const kestrov_ide_engine::conversation::Timeline& timeline,
                                      bool reasoning_on);

// When the running turn began: the stamp of the user's message that opened it, when the
// timeline has one.
std::optional<std::uint64_t> current_turn_started_at(
    const kestrov_ide_engine::conversation::Timeline& timeline);

}  // namespace kestrov_ide::workspace::status_line
