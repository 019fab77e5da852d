#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/core_strand.h"
#include "engine/core/thread_lock.h"
#include "engine/records/session_mode.h"
#include "engine/records/thread_params.h"

namespace kestrov_ide_engine::core {

// What the client last told the core about one thread, as the next request needs it.
struct ThreadState {
  records::SessionMode mode = records::SessionMode::Auto;               // the mode the user chose
  records::SandboxMode sandbox = records::SandboxMode::WorkspaceWrite;  // last sent
  std::string approval_policy = "on-request";                           // sent with it
  std::optional<std::string> model;
  std::optional<std::string> folder;
  bool in_plan = false;  // the last turn or settings update went in plan mode
};

// The threads the client knows: which are attached to the running core's connection, what
// each was last told, and the lock that keeps one resume or turn start per thread at a time.
// Lives on the client's strand: every member must be called there.
class ThreadBook {
 public:
  explicit ThreadBook(CoreStrand strand) : strand_(std::move(strand)) {}

  // The core took the thread on the connection of `generation` with these settings.
  void remember(const std::string& thread_id, std::uint64_t generation,
                records::SandboxMode sandbox, const std::string& model,
                const std::optional<std::string>& folder);
  bool is_attached(const std::string& thread_id, std::uint64_t generation) const;
  // The core is gone: no thread is attached any more.
  void forget_attachments();

  ThreadLock lock_of(const std::string& thread_id);
  ThreadState state_of(std::string_view thread_id) const;
  void set_mode(std::string_view thread_id, records::SessionMode mode);
  // Records what a thread was last told after the core took a turn or settings in `mode`.
  void record_turn_state(const std::string& thread_id, records::SessionMode mode,
                         const std::optional<std::string>& model);
  void set_model(const std::string& thread_id, std::string model);
  void set_approval_policy(const std::string& thread_id, std::string policy);

 private:
  struct Entry {
    std::optional<records::SandboxMode> sandbox;  // last sent, with its approval policy
    std::string approval_policy;
    std::optional<std::string> model;
    std::optional<std::string> folder;
    std::optional<records::SessionMode> mode;
    ThreadLock lock;
  };

  Entry& entry(std::string_view thread_id);

  const CoreStrand strand_;
  std::optional<std::uint64_t> generation_;
  std::set<std::string> attached_;
  std::map<std::string, Entry, std::less<>> threads_;
  std::set<std::string, std::less<>> plan_threads_;
};

}  // namespace kestrov_ide_engine::core
