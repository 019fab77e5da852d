#pragma once

// The answers of the core's thread and turn requests: thread/start, thread/resume,
// thread/read, thread/list, thread/turns/list, turn/start and review/start.

#include <optional>
#include <string>
#include <vector>

#include "engine/protocol/thread_records.h"
#include "kernel/json_record.h"

namespace kestrov_ide_engine::protocol {

// One page of a thread's turns (newest first, as the core lists them); also the whole
// answer of thread/turns/list.
struct TurnsPage {
  std::vector<Turn> data;

  static kestrov_kernel::JsonRead<TurnsPage> deserialize(kestrov_kernel::Json value);
  bool operator==(const TurnsPage&) const = default;
};

struct ThreadStartResponse {
  Thread thread;
  std::string model;

  static kestrov_kernel::JsonRead<ThreadStartResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const ThreadStartResponse&) const = default;
};

struct ThreadResumeResponse {
  Thread thread;
  std::string model;
  std::optional<std::string> reasoning_effort;
  std::optional<std::string> service_tier;
  std::optional<TurnsPage> initial_turns_page;

  static kestrov_kernel::JsonRead<ThreadResumeResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const ThreadResumeResponse&) const = default;
};

struct ThreadReadResponse {
  Thread thread;

  static kestrov_kernel::JsonRead<ThreadReadResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const ThreadReadResponse&) const = default;
};

// One page of the thread list.
struct ThreadListResponse {
  std::vector<Thread> data;
  std::optional<std::string> next_cursor;

  static kestrov_kernel::JsonRead<ThreadListResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const ThreadListResponse&) const = default;
};

// The answer of turn/start and of review/start.
struct TurnStartResponse {
  Turn turn;

  static kestrov_kernel::JsonRead<TurnStartResponse> deserialize(kestrov_kernel::Json value);
  bool operator==(const TurnStartResponse&) const = default;
};

kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, TurnsPage& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadStartResponse& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadResumeResponse& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadReadResponse& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, ThreadListResponse& out);
kestrov_kernel::JsonStatus read_json(kestrov_kernel::JsonIn in, TurnStartResponse& out);

}  // namespace kestrov_ide_engine::protocol
