#include "app/settings/state_saver.h"

#include <pthread.h>

#include <memory>
#include <system_error>

#include "app/settings/unreadable_state.h"
#include "kernel/json_text.h"
#include "kernel/log.h"
#include "kernel/paths.h"

namespace kestrov_ide::settings {
namespace {

constexpr std::string_view LOG_TARGET = "kestrov_ide::settings";

std::mutex g_saver_mutex;
// Created by the first save, never destroyed: its detached thread runs until the
// process ends.
StateSaver* g_saver = nullptr;

StateSaver* process_saver() {
  std::lock_guard lock(g_saver_mutex);
  return g_saver;
}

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

StateSaver::StateSaver(Options options) : options_(std::move(options)) {
  if (!options_.write) options_.write = write_state_file;
}

StateSaver::~StateSaver() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

StateSaver::Clock::time_point StateSaver::now() const {
  return options_.now ? options_.now() : Clock::now();
}

void StateSaver::start() {
  std::lock_guard lock(mutex_);
  start_locked();
}

void StateSaver::start_locked() {
  if (started_) return;
  started_ = true;
  try {
    thread_ = std::thread([this] { run(); });
    running_ = true;
  } catch (const std::system_error&) {
    // Nothing reports it: saves stay pending and flushes wait their limit.
  }
}

void StateSaver::detach() {
  std::lock_guard lock(mutex_);
  if (thread_.joinable()) thread_.detach();
}

bool StateSaver::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void StateSaver::save(std::filesystem::path target, const PersistedUiState& state) {
  // The copy is made before the lock, so the writer never waits for it.
  std::pair<std::filesystem::path, PersistedUiState> snapshot(std::move(target), state);
  {
    std::lock_guard lock(mutex_);
    start_locked();
    ++requested_generation_;
    pending_ = std::move(snapshot);
    deadline_ = now() + options_.debounce;
  }
  cv_.notify_all();
}

void StateSaver::flush() {
  std::unique_lock lock(mutex_);
  if (!started_) return;
  const std::uint64_t target = requested_generation_;
  if (!pending_ && written_generation_ >= target) return;
  flush_requested_ = true;
  cv_.notify_all();
  const Clock::time_point limit = now() + options_.flush_limit;
  while (written_generation_ < target) {
    Clock::time_point t = now();
    if (t >= limit) break;
    cv_.wait_for(lock, limit - t);
  }
}

void StateSaver::wake() {
  {
    std::lock_guard lock(mutex_);
    ++wake_epoch_;
  }
  cv_.notify_all();
}

void StateSaver::sync() {
  std::unique_lock lock(mutex_);
  if (!running_) return;
  const std::uint64_t epoch = ++wake_epoch_;
  cv_.notify_all();
  cv_.wait(lock, [&] { return seen_epoch_ >= epoch || stop_; });
}

void StateSaver::run() {
  // Thread names hold at most 15 bytes.
  ::pthread_setname_np(::pthread_self(), "kestrov-ide-set");
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) return;
    if (pending_ && (flush_requested_ || !deadline_ || now() >= *deadline_)) {
      const std::uint64_t target = requested_generation_;
      deadline_.reset();
      flush_requested_ = false;
      auto [path, snapshot] = std::move(*pending_);
      pending_.reset();
      lock.unlock();
      if (auto written = options_.write(path, snapshot); !written)
        kestrov_kernel::log::warn(LOG_TARGET, "could not save the IDE state: {}",
                                  written.error().text);
      lock.lock();
      written_generation_ = std::max(written_generation_, target);
      cv_.notify_all();
      continue;
    }
    if (seen_epoch_ != wake_epoch_) {
      seen_epoch_ = wake_epoch_;
      cv_.notify_all();
    }
    if (!pending_)
      cv_.wait(lock);
    else if (deadline_)
      cv_.wait_for(lock, *deadline_ - now());
  }
}

void start_state_saver() {
  std::lock_guard lock(g_saver_mutex);
  if (g_saver) return;
  g_saver = std::make_unique<StateSaver>().release();
  g_saver->start();
  g_saver->detach();
}

void flush_state_save() {
  if (StateSaver* saver = process_saver()) saver->flush();
}

void PersistedUiState::save() const {
  auto dir = kestrov_kernel::ide_data_dir();
  if (!dir) return;
  start_state_saver();
  process_saver()->save(*dir / "state.json", *this);
}

}  // namespace kestrov_ide::settings
