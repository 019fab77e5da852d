#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "app/workspace/events/remote_view.h"

// The Remote Control page's activity log and the texts the window writes into it.
namespace kestrov_ide::workspace::remote {

// The log keeps this many lines; older ones fall out.
inline constexpr std::size_t REMOTE_LOG_LIMIT = 50;

struct RemoteLogEntry {
  // Local time, "%H:%M:%S".
  std::string time;
  std::string message;
  bool operator==(const RemoteLogEntry&) const = default;
};

// Newest first.
using RemoteLog = std::deque<RemoteLogEntry>;

// Puts `entry` in front and drops the oldest lines beyond REMOTE_LOG_LIMIT.
void push_remote_log(RemoteLog& log, RemoteLogEntry entry);

// The local time now as "%H:%M:%S".
std::string remote_log_time_now();

// The state's words in the UI's language ("Connected", "Off"...).
std::string_view remote_state_text(events::RemoteView state);
// "Status: {state words}", in the UI's language.
std::string remote_status_line(events::RemoteView state);
// "Removed {name}", in the UI's language.
std::string removed_client_line(std::string_view display_name);
// "Remote Control: {error}", in the UI's language: the notice of a failed request.
std::string remote_control_error(std::string_view error);

}  // namespace kestrov_ide::workspace::remote
