#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "app/settings/persisted_ui_state.h"
#include "kernel/fs.h"
#include "kernel/result.h"

// Turns the stream of saves into few writes of state.json: a save parks a copy and
// moves a deadline 250 ms ahead; one thread writes the newest copy once the deadline
// passes, or at once when a flush asks for it.
namespace kestrov_ide::settings {

// The file text: pretty JSON with two-space indentation and no final newline.
std::string state_file_text(const PersistedUiState& state);

// Writes the state through the sibling "state.json.tmp" and a rename, creating the
// folder chain first. An unreadable file found by the load is kept aside before it is
// replaced.
kestrov_kernel::Result<void, kestrov_kernel::FileError> write_state_file(
    const std::filesystem::path& path, const PersistedUiState& state);

class StateSaver {
 public:
  using Clock = std::chrono::steady_clock;
  using WriteFn = std::function<kestrov_kernel::Result<void, kestrov_kernel::FileError>(
      const std::filesystem::path&, const PersistedUiState&)>;

  struct Options {
    // Monotonic time; empty: the steady clock. Tests move a clock of their own and
    // call `sync` or `wake` after each move.
    std::function<Clock::time_point()> now;
    // Empty: write_state_file.
    WriteFn write;
    Clock::duration debounce = std::chrono::milliseconds(250);
    Clock::duration flush_limit = std::chrono::seconds(2);
  };

  StateSaver() : StateSaver(Options{}) {}
  explicit StateSaver(Options options);
  // Stops and joins the writer thread unless it was detached.
  ~StateSaver();
  StateSaver(const StateSaver&) = delete;
  StateSaver& operator=(const StateSaver&) = delete;

  // Starts the writer thread (once). A thread that cannot be started is not
  // reported: snapshots then stay pending and flushes wait their full limit.
  void start();
  // Lets the writer thread run until the process ends.
  void detach();

  // Parks a copy of `state` for `target` and moves the deadline; starts the thread
  // on the first call.
  void save(std::filesystem::path target, const PersistedUiState& state);
  // Asks for the pending copy to be written now and waits for every earlier save to
  // be written, at most the flush limit. Returns at once when nothing was saved.
  void flush();

  // Whether a save has started the writer.
  bool started() const;
  // Makes the writer and any flush look at the clock again.
  void wake();
  // Like `wake`, and returns once the writer has decided again (written what was due,
  // or gone back to waiting). Must not be called while a write is held up.
  void sync();

 private:
  void start_locked();
  void run();
  Clock::time_point now() const;

  Options options_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::optional<std::pair<std::filesystem::path, PersistedUiState>> pending_;
  std::optional<Clock::time_point> deadline_;
  std::uint64_t written_generation_ = 0;
  std::uint64_t requested_generation_ = 0;
  bool flush_requested_ = false;
  bool started_ = false;
  bool running_ = false;
  bool stop_ = false;
  std::uint64_t wake_epoch_ = 0;
  std::uint64_t seen_epoch_ = 0;
  std::thread thread_;
};

// Creates the process-wide saver and starts its thread; later calls do nothing.
void start_state_saver();
// Writes what the process-wide saver holds, waiting at most 2 s; returns at once when
// nothing was saved in this process.
void flush_state_save();

}  // namespace kestrov_ide::settings
