#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace kestrov_ide::workspace::prompt {

// At most this many engine sessions run turns at the same time.
inline constexpr std::size_t RUN_LIMIT = 6;

// What the window keeps about one session's runs.
struct SessionActivity {
  // 1 while the session holds a run slot.
  std::uint8_t running = 0;

  bool operator==(const SessionActivity&) const = default;
};

// The run gate of the engine sessions: at most `RUN_LIMIT` hold a slot, the others wait in
// the order they first asked. A plain value of the UI thread.
class SessionRuns {
 public:
  // One admission attempt of `key`: true when it may run now (it then holds a slot). A key
  // that may not run joins the back of the queue once; only the front of the queue is ever
  // admitted while others wait.
  bool try_start(const std::string& key);
  // The session's turn ended or its send failed: its slot is free again.
  void finish(const std::string& key);
  // The send of `key` ended or was dropped: it no longer waits.
  void forget_waiting(const std::string& key);
  // The core that ran every engine session went away: every slot is free.
  void finish_all();
  // A session took a new key.
  void rekey(const std::string& old_key, const std::string& new_key);

  std::size_t running() const;
  const std::deque<std::string>& waiting() const { return waiting_; }
  const std::map<std::string, SessionActivity>& activity() const { return activity_; }

 private:
  bool admit(const std::string& key);

  std::deque<std::string> waiting_;
  std::map<std::string, SessionActivity> activity_;
};

}  // namespace kestrov_ide::workspace::prompt
