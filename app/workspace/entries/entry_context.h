#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/api/engine_kind.h"
#include "engine/conversation/timeline.h"
#include "engine/records/session_mode.h"
#include "toolkit/forward.h"

namespace kestrov_ide::workspace::events {
struct Compaction;
}

// What a renderer of a timeline entry reads besides the entry itself, and what its buttons
// do. The Workspace fills both once a frame; renderers only read them.
namespace kestrov_ide::workspace::entries {

namespace conversation = kestrov_ide_engine::conversation;

struct EntryActions {
  // Answers a request that waits for the user (the approval buttons).
  std::function<void(const kestrov_ide_engine::api::ApprovalRequest& request,
                     kestrov_ide_engine::protocol::ApprovalDecision decision, toolkit::App& app)>
      answer_approval;
  // Puts `text` on the clipboard and shows `notice` (already in the UI language); the
  // context's `copied_key` is `notice_key` for a moment after.
  std::function<void(std::string notice_key, std::string text, std::string notice,
                     toolkit::App& app)>
      copy_text;
  // Adds the user's message `text` to the project's AGENTS.md.
  std::function<void(std::string text, toolkit::App& app)> remember;
  // Puts the user's message `key` back into the composer to be edited and sent again.
  std::function<void(const std::string& key, const std::optional<std::string>& turn_id,
                     std::string text, toolkit::Window& window, toolkit::App& app)>
      edit_and_resend;
  // Copies the error report of the notice or turn end `key` of the shown session.
  std::function<void(const std::string& key, toolkit::App& app)> copy_error_report;
  // Opens or closes a part of an entry kept open under `key` (`Workspace::expanded_keys`).
  std::function<void(const std::string& key, toolkit::App& app)> toggle_expanded;
  // Opens a local file or an http(s) address; the Workspace checks the target first.
  std::function<void(std::string target, toolkit::App& app)> open_target;
  // Shows the session `key` (a sub-agent's thread); the one left goes onto the back history.
  std::function<void(const std::string& key, toolkit::Window& window, toolkit::App& app)>
      open_session;
  // A control whose work a later part of the program brings: the "Not available yet" notice.
  std::function<void(toolkit::App& app)> not_available;
  // Rewinds the shown session to before the turn `turn_id` started by the prompt `text`.
  std::function<void(std::string turn_id, std::string text, toolkit::Window& window,
                     toolkit::App& app)>
      rewind;
  // Leaves plan mode and asks the agent to carry out the newest plan.
  std::function<void(toolkit::Window& window, toolkit::App& app)> implement_plan;
  // Restarts the local core and runs its browser sign-in (sign-in rows of errors).
  std::function<void(toolkit::App& app)> start_sign_in;
  // Opens the workbench on its Changes tab (the edits row of a step card).
  std::function<void(toolkit::Window& window, toolkit::App& app)> show_changes_tab;
};

// Where the local core's sign-in stands, as far as error rows care.
enum class SignInStage : std::uint8_t { Other = 0, SignedOut = 1, SigningIn = 2 };

struct EntryContext {
  // The theme (light or dark) and the UI language are read through the app.
  // Mutable because views such as the Markdown view keep element state through it.
  toolkit::App& app;
  const conversation::Timeline& timeline;
  // The shown session's key; none while no session is shown.
  std::optional<std::string_view> session_key;
  // The shown session is served by the Chat AI engine (tool-run cards rather than steps).
  bool chat_ai = false;
  // The shown session runs a turn.
  bool running = false;
  // The shown session is served by the local core, which can rewind and branch it.
  bool core_engine = false;
  // The shown session is in plan mode: its newest plan offers to be carried out.
  bool plan_mode = false;
  // The reading text size, clamped to 13..18.
  std::uint8_t text_size = 15;
  // The wall clock in seconds since the epoch, read once a frame for the time labels.
  std::int64_t now_seconds = 0;
  // Keys of the entry parts the user opened (or closed, for parts open by default).
  const std::set<std::string, std::less<>>& expanded_keys;
  const EntryActions& actions;

  // Read by the request, notice and note entries.
  kestrov_ide_engine::api::EngineKind engine_kind = kestrov_ide_engine::api::EngineKind::Core;
  kestrov_ide_engine::records::SessionMode session_mode =
      kestrov_ide_engine::records::SessionMode::Auto;
  // The notice key of the copy made last, while its "copied" mark lasts.
  std::optional<std::string_view> copied_key;
  // The current project's folder as text; none without a project.
  std::optional<std::string_view> project_folder;
  SignInStage sign_in = SignInStage::Other;
  // The shown session's compactions by marker key (token counts around each); may be null.
  const std::map<std::string, events::Compaction>* compactions = nullptr;

  bool is_expanded(std::string_view key) const { return expanded_keys.contains(key); }
};

}  // namespace kestrov_ide::workspace::entries
