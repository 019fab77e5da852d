#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/timeline/turn_record.h"

// The engine-side records of core threads: what a session list keeps of a thread, a page of
// them, and a loaded thread.
namespace kestrov_ide_engine::records {

struct ThreadSummary {
  std::string id;
  std::string title;  // the thread's name without surrounding blanks; empty when none
  std::optional<std::string> cwd;
  std::optional<std::string> model;
  std::int64_t updated_at = 0;  // the later of the thread's creation and update times
  bool active = false;
  bool flag = true;  // always set for threads of the core

  bool operator==(const ThreadSummary&) const = default;
};

// What to list: one page of threads.
struct ThreadListRequest {
  std::optional<std::string> cwd;
  std::optional<std::string> search_term;
  std::optional<std::string> cursor;  // the next cursor of the previous page
  std::uint32_t limit = 0;
  bool archived = false;
  bool use_state_db_only = false;

  bool operator==(const ThreadListRequest&) const = default;
};

struct ThreadPage {
  std::vector<ThreadSummary> threads;
  std::optional<std::string> next_cursor;

  bool operator==(const ThreadPage&) const = default;
};

enum class ServiceTier : std::uint8_t { Default = 0, Fast = 1, Unknown = 2 };

// A thread with its latest turns, oldest first, their items already mapped.
struct LoadedThread {
  ThreadSummary summary;
  std::vector<timeline::TurnRecord> turns;
  std::optional<std::string> reasoning_effort;  // trimmed and lower-case; none when blank
  ServiceTier service_tier = ServiceTier::Unknown;

  bool operator==(const LoadedThread&) const = default;
};

}  // namespace kestrov_ide_engine::records
