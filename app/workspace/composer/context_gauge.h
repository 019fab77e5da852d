#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/api/engine_kind.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::conversation {
class Timeline;
}  // namespace kestrov_ide_engine::conversation

// How full the model's context window is for the current session: the composer's
// "Context {}%" gauge and its tooltip lines.
namespace kestrov_ide::workspace::composer {

using kestrov_ide_engine::api::TokenUsageSummary;

inline constexpr std::int64_t DEFAULT_CONTEXT_WINDOW = 256'000;
// From this percent on the gauge warns.
inline constexpr int CONTEXT_WARNING_PERCENT = 80;

// The window that counts, first that is set and above 0: the user's own override, the
// model's declared window, the window the engine reported, else 256,000 tokens.
std::int64_t context_window_for(std::optional<std::int64_t> custom_window,
                                std::optional<std::int64_t> model_window,
                                const std::optional<TokenUsageSummary>& usage);

// What one pass over a session's timeline finds.
struct TimelineTally {
  std::int64_t text_bytes = 0;  // messages, plans, commands and up to 2,000 bytes of output
  std::int64_t messages = 0;    // user and agent messages
  std::int64_t commands = 0;
  std::int64_t file_updates = 0;
  std::int64_t compactions = 0;

  bool operator==(const TimelineTally&) const = default;
};
TimelineTally tally_timeline(const kestrov_ide_engine::conversation::Timeline& timeline);

// Tokens in the context: the last call's prompt, else the session's input, else a
// quarter of the timeline's text bytes.
std::int64_t used_context_tokens(const std::optional<TokenUsageSummary>& usage,
                                 const TimelineTally& tally);

// Rounded half up, at least 1 once anything is used, at most 100.
int context_percent(std::int64_t used, std::int64_t window);
bool context_warning(int percent);
// The share of input served from the cache, 0 to 100; none before any input.
std::optional<int> cache_hit_percent(const std::optional<TokenUsageSummary>& usage);

// Hidden only for an agent composer with no session at all and no remote link.
bool context_gauge_shown(kestrov_ide_engine::api::EngineKind kind, bool session_record,
                         bool session_key, bool remote_link);

// The session's cost written in its currency, only when the model is priced and the cost
// is above 0.
std::optional<std::string> session_cost_text(const std::optional<TokenUsageSummary>& usage,
                                             const kestrov_kernel::Json& price);

// "Context 42%" at density 0, "42%" when narrower.
std::string context_gauge_label(int percent, bool label_shown);

// The numbers the tooltip lists.
struct GaugeTooltip {
  int percent = 0;
  std::int64_t used = 0;
  std::int64_t window = DEFAULT_CONTEXT_WINDOW;
  std::optional<TokenUsageSummary> usage;
  std::optional<std::string> cost;  // formatted, only when above 0
  std::int64_t compactions = 0;
};
// The tooltip's lines: the gauge, input and output, cache hits once there is input, the
// cost when known and the compactions once there was one.
std::vector<std::string> context_gauge_tooltip(const GaugeTooltip& gauge);

}  // namespace kestrov_ide::workspace::composer
