#include "app/settings/state_saver.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

#include "app/settings/unreadable_state.h"
#include "kernel/async/io_runtime.h"
#include "kernel/async/thread_check.h"
#include "kernel/json_text.h"
#include "kernel/log.h"
#include "kernel/paths.h"
#include "kernel/process_slot.h"

namespace kestrov_ide::settings {
namespace {

constexpr std::string_view LOG_TARGET = "kestrov_ide::settings";

// The saver start-up made, held in place while a save or a flush uses it.
kestrov_kernel::ProcessSlot<StateSaver> g_saver;

}  // namespace

std::string state_file_text(const PersistedUiState& state) {
  // A string that is not UTF-8 (a path with odd bytes) is written with U+FFFD in its
  // place, so one such value cannot stop every later save.
  return state.to_json().dump(2, ' ', false, kestrov_kernel::Json::error_handler_t::replace);
}

kestrov_kernel::Result<void, kestrov_kernel::FileError> write_state_file(
    const std::filesystem::path& path, const PersistedUiState& state) {
  if (path.has_parent_path()) {
    if (auto made = kestrov_kernel::create_dirs(path.parent_path()); !made) return made;
  }
  std::string text;
  try {
    text = state_file_text(state);
  } catch (const std::exception& e) {
    return std::unexpected(kestrov_kernel::FileError{e.what()});
  }
  if (auto kept = keep_unreadable_state_before_write(path); !kept) return kept;
  return kestrov_kernel::write_file_atomic(
      path, text, {.temp_path = kestrov_kernel::json_temp_path(path), .sync = false});
}

// Everything the runtime's handlers touch; they hold it, so a handler still queued
// when the saver goes finds it alive. The decisions and the writes run on `strand`,
// one at a time; `mutex` guards the fields that saves and flushes share with them.
struct StateSaver::Shared : std::enable_shared_from_this<Shared> {
  Shared(kestrov_kernel::IoRuntime& runtime, Options options)
      : options(std::move(options)),
        strand(boost::asio::make_strand(runtime.executor())),
        timer(strand) {}

  Clock::time_point now() const { return options.now ? options.now() : Clock::now(); }

  // Has the saver decide again on its strand.
  void poke() {
    boost::asio::post(strand, [self = shared_from_this()] { self->decide(); });
  }

  void decide();

  const Options options;
  const boost::asio::strand<boost::asio::any_io_executor> strand;
  // The pending copy's deadline; used on the strand only.
  boost::asio::steady_timer timer;

  std::mutex mutex;
  std::condition_variable cv;
  std::optional<std::pair<std::filesystem::path, PersistedUiState>> pending;
  std::optional<Clock::time_point> deadline;
  std::uint64_t written_generation = 0;
  std::uint64_t requested_generation = 0;
  bool flush_requested = false;
  bool writing = false;
  bool stopped = false;
  std::uint64_t wake_epoch = 0;
  std::uint64_t seen_epoch = 0;
};

void StateSaver::Shared::decide() {
  kestrov_kernel::check_on_strand(strand);
  std::unique_lock lock(mutex);
  while (!stopped && pending && (flush_requested || !deadline || now() >= *deadline)) {
    const std::uint64_t target = requested_generation;
    deadline.reset();
    flush_requested = false;
    auto [path, snapshot] = std::move(*pending);
    pending.reset();
    writing = true;
    lock.unlock();
    if (auto written = options.write(path, snapshot); !written)
      kestrov_kernel::log::warn(LOG_TARGET, "could not save the IDE state: {}",
                                written.error().text);
    lock.lock();
    writing = false;
    written_generation = std::max(written_generation, target);
    cv.notify_all();
  }
  if (seen_epoch != wake_epoch) {
    seen_epoch = wake_epoch;
    cv.notify_all();
  }
  if (stopped || !pending || !deadline) return;
  // Moving the expiry drops the earlier wait; its handler sees operation_aborted.
  timer.expires_after(*deadline - now());
  lock.unlock();
  timer.async_wait([self = shared_from_this()](boost::system::error_code error) {
    if (!error) self->decide();
  });
}

StateSaver::StateSaver(kestrov_kernel::IoRuntime& runtime, Options options) {
  if (!options.write) options.write = write_state_file;
  shared_ = std::make_shared<Shared>(runtime, std::move(options));
}

StateSaver::~StateSaver() {
  flush();
  {
    std::unique_lock lock(shared_->mutex);
    shared_->stopped = true;
    shared_->cv.notify_all();
    shared_->cv.wait(lock, [&] { return !shared_->writing; });
  }
  // A queued decision returns at once now; the cancelled wait lets go of the state.
  boost::asio::post(shared_->strand, [shared = shared_] { shared->timer.cancel(); });
}

void StateSaver::save(std::filesystem::path target, const PersistedUiState& state) {
  // The copy is made before the lock, so the writer never waits for it.
  std::pair<std::filesystem::path, PersistedUiState> snapshot(std::move(target), state);
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->requested_generation;
    shared_->pending = std::move(snapshot);
    shared_->deadline = shared_->now() + shared_->options.debounce;
  }
  shared_->poke();
}

void StateSaver::flush() {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  const std::uint64_t target = s.requested_generation;
  if (!s.pending && s.written_generation >= target) return;
  s.flush_requested = true;
  s.poke();
  const Clock::time_point limit = s.now() + s.options.flush_limit;
  while (s.written_generation < target) {
    Clock::time_point t = s.now();
    if (t >= limit) break;
    s.cv.wait_for(lock, limit - t);
  }
}

void StateSaver::wake() {
  {
    std::lock_guard lock(shared_->mutex);
    ++shared_->wake_epoch;
  }
  shared_->cv.notify_all();
  shared_->poke();
}

void StateSaver::sync() {
  Shared& s = *shared_;
  std::unique_lock lock(s.mutex);
  const std::uint64_t epoch = ++s.wake_epoch;
  s.cv.notify_all();
  s.poke();
  s.cv.wait(lock, [&] { return s.seen_epoch >= epoch || s.stopped; });
}

ProcessStateSaver::ProcessStateSaver(StateSaver& saver) : Registration(g_saver, saver) {}

void flush_state_save() {
  g_saver.with([](StateSaver* saver) {
    if (saver) saver->flush();
  });
}

void PersistedUiState::save() const {
  auto dir = kestrov_kernel::ide_data_dir();
  if (!dir) return;
  g_saver.with([&](StateSaver* saver) {
    if (saver) {
      saver->save(*dir / "state.json", *this);
      return;
    }
    // Before start-up made the saver, or after it is gone: written at once, so no save
    // is lost.
    if (auto written = write_state_file(*dir / "state.json", *this); !written) {
      kestrov_kernel::log::warn(LOG_TARGET, "could not save the IDE state: {}",
                                written.error().text);
    }
  });
}

}  // namespace kestrov_ide::settings
