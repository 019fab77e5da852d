#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kestrov_ide::workspace::timeline_list {

// What decides which session the desk draws.
struct ShownSessionInputs {
  std::optional<std::string_view> current;
  // The session left by the last switch, while its hand-off time has not run out.
  std::optional<std::string_view> previous;
  // The current session's state is still being loaded.
  bool current_loading = false;
  // The session started from the active draft tab.
  std::optional<std::string_view> draft_bound;
  // Whether a session's state is open.
  std::function<bool(std::string_view)> is_open;
};

// The current session; while it still loads right after a switch, the session left (so the
// desk is not blank meanwhile) unless the new state is there already. Without a current
// session, the open session started from the active draft tab; else none.
std::optional<std::string> shown_session(const ShownSessionInputs& inputs);

}  // namespace kestrov_ide::workspace::timeline_list
