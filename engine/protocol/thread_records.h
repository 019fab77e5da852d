#pragma once

// The core's records of threads (its conversations), their turns and their token use.
// Every record reads from a parsed JSON value, as an object by its keys or as an array
// of its fields in the order declared here; `deserialize` consumes the value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

// A thread's state in the core; a state a newer core adds reads as Unknown.
enum class ThreadStatus : std::uint8_t {
  NotLoaded = 0,
  Idle = 1,
  SystemError = 2,
  Active = 3,
  Unknown = 4,
};

// An object whose "type" names the state; its other members are skipped.
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadStatus& out);

// How a turn stands; a status a newer core adds reads as Unknown.
enum class TurnStatus : std::uint8_t {
  Completed = 0,
  Interrupted = 1,
  Failed = 2,
  InProgress = 3,
  Unknown = 4,
};

// A JSON string, or an object whose single member is the status with the value null.
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, TurnStatus& out);

// Why a turn failed.
struct TurnError {
  std::string message;
  std::optional<std::string> additional_details;

  static kestrov_kernel::JsonRead<TurnError> deserialize(kestrov_kernel::Json value);
  bool operator==(const TurnError&) const = default;
};

// One request of the user and what the core did for it.
struct Turn {
  std::string id;
  // The turn's items as they came, each read later with parse_thread_item.
  std::vector<kestrov_kernel::Json> items;
  TurnStatus status = TurnStatus::Unknown;
  std::optional<TurnError> error;
  std::optional<std::int64_t> started_at;
  std::optional<std::int64_t> completed_at;

  static kestrov_kernel::JsonRead<Turn> deserialize(kestrov_kernel::Json value);
  bool operator==(const Turn&) const = default;
};

// One conversation of the core. Times are passed on in the core's own unit.
struct Thread {
  std::string id;
  std::string preview;
  std::optional<std::string> name;
  std::optional<std::string> model;
  std::optional<std::string> reasoning_effort;  // as the core spells it
  std::string cwd;                              // empty when none
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
  std::optional<ThreadStatus> status;
  std::optional<std::string> parent_thread_id;
  std::vector<Turn> turns;  // only when the core includes them

  static kestrov_kernel::JsonRead<Thread> deserialize(kestrov_kernel::Json value);
  bool operator==(const Thread&) const = default;
};

struct TokenUsageBreakdown {
  std::int64_t total_tokens = 0;
  std::int64_t input_tokens = 0;
  std::int64_t cached_input_tokens = 0;  // input served from the model's cache
  std::int64_t output_tokens = 0;
  std::int64_t reasoning_output_tokens = 0;

  static kestrov_kernel::JsonRead<TokenUsageBreakdown> deserialize(kestrov_kernel::Json value);
  bool operator==(const TokenUsageBreakdown&) const = default;
};

// The token use of a thread: running totals and the counts of the latest turn.
struct ThreadTokenUsage {
  TokenUsageBreakdown total;
  TokenUsageBreakdown last;
  std::optional<std::int64_t> model_context_window;

  static kestrov_kernel::JsonRead<ThreadTokenUsage> deserialize(kestrov_kernel::Json value);
  bool operator==(const ThreadTokenUsage&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, TurnError& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, Turn& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, Thread& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, TokenUsageBreakdown& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadTokenUsage& out);

}  // namespace kestrov_ide_engine::protocol
