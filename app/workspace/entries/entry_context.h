#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/conversation/timeline.h"
#include "toolkit/forward.h"

// What a renderer of a timeline entry reads besides the entry itself, and what its buttons
// do. The Workspace fills both once a frame; renderers only read them.
namespace kestrov_ide::workspace::entries {

namespace conversation = kestrov_ide_engine::conversation;

struct EntryActions {
  // Answers a request that waits for the user (the approval buttons).
  std::function<void(const kestrov_ide_engine::api::ApprovalRequest& request,
                     kestrov_ide_engine::protocol::ApprovalDecision decision, toolkit::App& app)>
      answer_approval;
  // Puts `text` on the clipboard and shows `notice` (already in the UI language).
  std::function<void(std::string text, std::string notice, toolkit::App& app)> copy_text;
  // Opens or closes a part of an entry kept open under `key` (`Workspace::expanded_keys`).
  std::function<void(const std::string& key, toolkit::App& app)> toggle_expanded;
  // Opens a local file or an http(s) address; the Workspace checks the target first.
  std::function<void(std::string target, toolkit::App& app)> open_target;
  // Shows the session `key` (a sub-agent's thread); the one left goes onto the back history.
  std::function<void(const std::string& key, toolkit::App& app)> open_session;
  // A control whose work a later part of the program brings: the "Not available yet" notice.
  std::function<void(toolkit::App& app)> not_available;
};

struct EntryContext {
  // The theme (light or dark) and the UI language are read through the app.
  const toolkit::App& app;
  const conversation::Timeline& timeline;
  // The shown session's key; none while no session is shown.
  std::optional<std::string_view> session_key;
  // The shown session is served by the Chat AI engine (tool-run cards rather than steps).
  bool chat_ai = false;
  // The shown session runs a turn.
  bool running = false;
  // The reading text size, clamped to 13..18.
  std::uint8_t text_size = 15;
  // The wall clock in seconds since the epoch, read once a frame for the time labels.
  std::int64_t now_seconds = 0;
  // Keys of the entry parts the user opened (or closed, for parts open by default).
  const std::set<std::string, std::less<>>& expanded_keys;
  const EntryActions& actions;

  bool is_expanded(std::string_view key) const { return expanded_keys.contains(key); }
};

}  // namespace kestrov_ide::workspace::entries
