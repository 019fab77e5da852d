#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "app/workspace/undo/rewind_files.h"
#include "engine/api/engine.h"

// The engine's side of a rewind and of its undo, in the order that keeps the files and the
// conversation consistent. The tasks of the window await these and hand the outcome over.
namespace kestrov_ide::workspace {

// The trial rewind: what rewinding `thread_id` to before `turn_id` would change. A session
// whose agent runs on another computer gets no file contents: its engine restores them.
boost::asio::awaitable<std::expected<RewindPreview, kestrov_ide_engine::api::EngineError>>
run_rewind_preview(kestrov_ide_engine::api::Engine& engine, std::string thread_id,
                   std::string turn_id, bool remote, std::optional<std::filesystem::path> folder);

struct RewindRequest {
  std::string thread_id;
  std::string turn_id;
  RewindScope scope = RewindScope::CodeAndConversation;
  // The agent runs on another computer: its engine restores the files.
  bool remote = false;
  kestrov_ide_engine::records::ThreadOptions options;
};

struct RewindOutcome {
  std::optional<std::string> error;
  // The thread forked before the turn, when the conversation was rewound.
  std::optional<kestrov_ide_engine::records::LoadedThread> new_thread;
  // The engine's answer when it restored the files itself.
  std::optional<kestrov_ide_engine::protocol::RewindResult> engine_files;
  // Archiving the old thread failed; the rewind stands and the old thread stays listed.
  bool archive_failed = false;
};

// Files through the engine (remote sessions, scope not conversation-only), then the
// conversation (scope not code-only) and the old thread's archive. A failed conversation
// rewind takes the engine's file rewind back before the error is reported.
boost::asio::awaitable<RewindOutcome> run_rewind(kestrov_ide_engine::api::Engine& engine,
                                                 RewindRequest request);

// The record that lets a successful rewind be taken back.
RewindRecord rewind_record_of(std::string session_key, const RewindRequest& request,
                              const RewindOutcome& outcome, std::vector<FileChange> written);

struct UndoRewindOutcome {
  std::optional<std::string> error;
  // The thread from before the rewind, loaded again.
  std::optional<kestrov_ide_engine::records::LoadedThread> old_thread;
  // Removing the thread the rewind created failed; it stays listed.
  bool new_thread_left = false;
};

// Takes the engine's file rewind back, takes the old thread out of the archive, loads it and
// removes the thread the rewind created (deleted, or archived for a session of another
// computer). The first failure ends the undo.
boost::asio::awaitable<UndoRewindOutcome> run_undo_rewind(
    kestrov_ide_engine::api::Engine& engine, RewindRecord record, bool remote,
    kestrov_ide_engine::records::ThreadOptions options);

}  // namespace kestrov_ide::workspace
