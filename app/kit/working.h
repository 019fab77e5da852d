#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The one-line indicator at the foot of a conversation while a turn runs: what the agent
// does now, how long the turn has been going, and how to stop it. A value built for one
// frame; only the instant its key first showed outlives the frame, in the window's
// element state, so a turn without a known start counts from when the line appeared.
namespace kestrov_ide::kit {

// The look: a turning sparkle and a shimmering label, a hand and a warning label, or a
// dot with a widening ring. A byte past Reconnecting draws as Reconnecting.
enum class WorkingKind : std::uint8_t { Busy = 0, WaitingForUser = 1, Reconnecting = 2 };

struct Working {
  // The turn's start in whole seconds since the Unix epoch, when known.
  std::optional<std::uint64_t> started_at;
  // The session's key: names the kept start instant and the elapsed text
  // ("working-since-{key}").
  std::string key;
  // Already in the UI language.
  std::string label;
  WorkingKind kind = WorkingKind::Busy;
};

// The elapsed time as the line shows it: "59s", "1m 00s", "25h 01m"; empty for 0.
std::string working_elapsed_text(std::uint64_t seconds);

// Whole seconds the turn has run: from `started_at` to the wall clock `now_unix` when the
// start is known, else from `first_shown` to `now`; never below 0.
std::uint64_t working_elapsed_seconds(std::optional<std::uint64_t> started_at,
                                      std::int64_t now_unix,
                                      std::chrono::steady_clock::time_point first_shown,
                                      std::chrono::steady_clock::time_point now);

// The line ("working-{key}"): icon, label ("working-label"), the elapsed time while above 0,
// and for Busy the stop hint ("working-hint": the Esc key and "to stop").
toolkit::Div& render_working(const Working& working, toolkit::Window& window,
                             const toolkit::App& app);

}  // namespace kestrov_ide::kit
