#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/async/clock.h"

// The rows of the session header that follow the agents a session started: what one
// collaboration call or one report of a followed thread does to them.
namespace kestrov_ide::workspace::subagents {

using toolkit::Instant;

// Finished marks of a row; any value other than RUNNING counts as finished.
inline constexpr std::uint8_t RUNNING = 0;
inline constexpr std::uint8_t DONE = 1;
inline constexpr std::uint8_t FAILED = 2;

struct SubagentRow {
  // Whole seconds from `started` until the row was first seen finished; absent while running.
  std::optional<std::uint64_t> run_seconds;
  // The followed thread's id, or the call's item id for a call that names no thread.
  std::string id;
  std::string label;
  std::optional<std::string> thread_id;
  std::optional<std::string> model;
  std::optional<std::string> prompt;
  Instant started;
  std::uint8_t finished = RUNNING;
  // The followed thread's running total of tokens.
  std::optional<std::uint64_t> tokens;
  bool operator==(const SubagentRow&) const = default;
};

// One collaboration tool call as the session's agent made it. The texts are borrowed.
struct SubagentCall {
  std::string_view item_id;
  std::string_view tool;
  std::optional<std::string_view> prompt;
  std::optional<std::string_view> model;
  std::optional<std::string_view> agent_path;
  std::span<const std::string> receivers;
  std::uint8_t finished = RUNNING;
};

// The name a row shows: the agent path's last segment, else a role the prompt names, else
// a word for the tool.
std::string subagent_label(std::optional<std::string_view> agent_path,
                           std::optional<std::string_view> prompt, std::string_view tool);

// The finished value of a call from its item's status byte: a completed update of a call
// still marked running counts as done.
std::uint8_t call_finished(std::uint8_t status, bool completed);

// Adds or updates the rows `call` addresses: one per receiver thread, or one keyed by the
// item id when the call names no thread.
void record_call(std::vector<SubagentRow>& rows, const SubagentCall& call, Instant now);

// The first row following thread `thread_id`, or null.
SubagentRow* find_thread_row(std::vector<SubagentRow>& rows, std::string_view thread_id);

// The followed thread reported itself active (running again, no run time) or idle (a
// running row is done, timed now).
void note_thread_activity(SubagentRow& row, bool active, Instant now);

// The followed thread's turn ended: failed or done, its run time kept when it has one.
void note_turn_end(SubagentRow& row, bool failed, Instant now);

bool any_running(std::span<const SubagentRow> rows);

}  // namespace kestrov_ide::workspace::subagents
