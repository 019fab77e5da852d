#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/session_state.h"

namespace kestrov_ide::workspace::prompt {

// One thing a session did, as one line of a hand-over: "> request", "$ command" or
// "~ file" (a file path relative to the project folder when it lies inside it).
struct ActivityItem {
  std::string line;

  bool operator==(const ActivityItem&) const = default;
};

// What the session did, oldest first: the user's requests, the commands run and the files
// changed.
std::vector<ActivityItem> read_activity_log(const SessionState& state,
                                            const std::optional<std::filesystem::path>& folder);

// The text that carries a session over to another engine: where it came from, the folder,
// what it did, and the request it had not finished.
std::string build_handover_prompt(bool vietnamese, std::string_view engine_label,
                                  std::string_view title, const SessionState& state,
                                  const std::vector<ActivityItem>& activity,
                                  const std::optional<std::filesystem::path>& folder);

}  // namespace kestrov_ide::workspace::prompt
