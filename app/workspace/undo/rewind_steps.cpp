#include "app/workspace/undo/rewind_steps.h"

#include <utility>

namespace kestrov_ide::workspace {

boost::asio::awaitable<std::expected<RewindPreview, kestrov_ide_engine::api::EngineError>>
run_rewind_preview(kestrov_ide_engine::api::Engine& engine, std::string thread_id,
                   std::string turn_id, bool remote, std::optional<std::filesystem::path> folder) {
  auto answer = co_await engine.rewind_files(std::move(thread_id), std::move(turn_id),
                                             /*apply=*/false, /*include_content=*/!remote);
  if (!answer) co_return std::unexpected(std::move(answer.error()));
  co_return rewind_preview_from(*answer, folder);
}

boost::asio::awaitable<RewindOutcome> run_rewind(kestrov_ide_engine::api::Engine& engine,
                                                 RewindRequest request) {
  RewindOutcome outcome;
  if (request.remote && rewinds_files(request.scope)) {
    auto files = co_await engine.rewind_files(request.thread_id, request.turn_id,
                                              /*apply=*/true, /*include_content=*/false);
    if (!files) {
      outcome.error = files.error().text();
      co_return outcome;
    }
    outcome.engine_files = std::move(*files);
  }
  if (!rewinds_conversation(request.scope)) co_return outcome;

  auto thread =
      co_await engine.rewind_conversation(request.thread_id, request.turn_id, request.options);
  if (!thread) {
    outcome.error = thread.error().text();
    if (outcome.engine_files && outcome.engine_files->rewind_id) {
      // Keep the files with the conversation they belong to.
      auto undone =
          co_await engine.unrewind_files(request.thread_id, *outcome.engine_files->rewind_id);
      if (!undone) *outcome.error += "; " + undone.error().text();
    }
    outcome.engine_files.reset();
    co_return outcome;
  }
  outcome.new_thread = std::move(*thread);
  auto archived = co_await engine.archive_thread(request.thread_id, true);
  outcome.archive_failed = !archived;
  co_return outcome;
}

RewindRecord rewind_record_of(std::string session_key, const RewindRequest& request,
                              const RewindOutcome& outcome, std::vector<FileChange> written) {
  RewindRecord record;
  record.session_key = std::move(session_key);
  record.files = std::move(written);
  record.old_thread_id = request.thread_id;
  if (outcome.new_thread) record.new_thread_id = outcome.new_thread->summary.id;
  if (outcome.engine_files) record.file_rewind_id = outcome.engine_files->rewind_id;
  record.conversation_rewound = outcome.new_thread.has_value();
  record.old_thread_archived = record.conversation_rewound && !outcome.archive_failed;
  return record;
}

boost::asio::awaitable<UndoRewindOutcome> run_undo_rewind(
    kestrov_ide_engine::api::Engine& engine, RewindRecord record, bool remote,
    kestrov_ide_engine::records::ThreadOptions options) {
  UndoRewindOutcome outcome;
  if (record.file_rewind_id) {
    auto undone = co_await engine.unrewind_files(record.old_thread_id, *record.file_rewind_id);
    if (!undone) {
      outcome.error = undone.error().text();
      co_return outcome;
    }
  }
  if (!record.conversation_rewound) co_return outcome;
  if (record.old_thread_archived) {
    auto restored = co_await engine.archive_thread(record.old_thread_id, false);
    if (!restored) {
      outcome.error = restored.error().text();
      co_return outcome;
    }
  }
  auto loaded = co_await engine.load_thread(record.old_thread_id, std::move(options));
  if (!loaded) {
    outcome.error = loaded.error().text();
    co_return outcome;
  }
  outcome.old_thread = std::move(*loaded);
  if (record.new_thread_id) {
    // Two co_awaits in one conditional expression miscompile on g++ 12.
    std::expected<void, kestrov_ide_engine::api::EngineError> removed;
    if (remote) {
      removed = co_await engine.archive_thread(*record.new_thread_id, true);
    } else {
      removed = co_await engine.delete_thread(*record.new_thread_id);
    }
    outcome.new_thread_left = !removed;
  }
  co_return outcome;
}

}  // namespace kestrov_ide::workspace
