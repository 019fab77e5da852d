#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/engine_kind.h"

// The decisions of the window's actions and click listeners that depend on nothing but
// their inputs.
namespace kestrov_ide::workspace::window_actions {

// The engine after the active one: Chat AI, then the core, then the Roverar while its
// client runs and no other computer is driven, then Chat AI again.
kestrov_ide_engine::api::EngineKind next_engine_kind(kestrov_ide_engine::api::EngineKind active,
                                                     bool harness_runs, bool remote_link);

// The strip position one `step` (±1) from `current` among `count` tabs, wrapping around;
// none without tabs. Without a current tab a step forward starts at the first tab.
std::optional<std::size_t> stepped_tab(std::size_t count, std::optional<std::size_t> current,
                                       int step);

// A session waiting for the user and why: 0 a question or approval, 2 and 3 ended turns;
// other kinds do not count for the pill.
struct AttentionEntry {
  std::string key;
  std::uint8_t kind = 0;
};
// The session the attention pill opens: by kind (0, then 2, then 3, each in its given
// order) the first that is not `current`, else the first; none when nothing waits.
std::optional<std::string> attention_pill_target(const std::vector<AttentionEntry>& entries,
                                                 const std::optional<std::string>& current);

// The sidebar's focused project after a click on the header of `clicked`: cleared when it
// is that project already (a trailing separator does not count), else `clicked`.
std::optional<std::string> toggled_project_focus(const std::optional<std::string>& focused,
                                                 const std::string& clicked);

// The composer's text after `prompt` is added to `old`: a blank line between them, or the
// prompt alone when the composer held only white space.
std::string composer_with_prompt(std::string_view old, std::string_view prompt);

}  // namespace kestrov_ide::workspace::window_actions
