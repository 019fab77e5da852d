#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/settings/persisted_ui_state.h"
#include "kernel/fs.h"
#include "kernel/process_slot.h"
#include "kernel/result.h"

namespace kestrov_kernel {
class IoRuntime;
}

// Turns the stream of saves into few writes of state.json: a save parks a copy and
// moves a deadline 250 ms ahead; a timer on the I/O runtime writes the newest copy
// once the deadline passes, or at once when a flush asks for it.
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

  // Writes on `runtime`, which must outlive the saver.
  explicit StateSaver(kestrov_kernel::IoRuntime& runtime) : StateSaver(runtime, Options{}) {}
  StateSaver(kestrov_kernel::IoRuntime& runtime, Options options);
  // Writes what is still pending (waiting at most the flush limit), then waits for a
  // write under way, so nothing of the options is used once it returns.
  ~StateSaver();
  StateSaver(const StateSaver&) = delete;
  StateSaver& operator=(const StateSaver&) = delete;

  // Parks a copy of `state` for `target` and moves the deadline.
  void save(std::filesystem::path target, const PersistedUiState& state);
  // Asks for the pending copy to be written now and waits for every earlier save to
  // be written, at most the flush limit. Returns at once when nothing was saved.
  void flush();

  // Makes the timer and any flush look at the clock again.
  void wake();
  // Like `wake`, and returns once the saver has decided again on the runtime
  // (written what was due, or gone back to waiting). Must not be called while a
  // write is held up.
  void sync();

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// Makes `saver` the one PersistedUiState::save and flush_state_save hand to while
// this lives; start-up sets it up once the I/O runtime exists. One at a time.
class ProcessStateSaver : public kestrov_kernel::ProcessSlot<StateSaver>::Registration {
 public:
  explicit ProcessStateSaver(StateSaver& saver);
};

// Writes what the process saver holds, waiting at most 2 s; returns at once when
// nothing was saved or there is no process saver.
void flush_state_save();

}  // namespace kestrov_ide::settings
