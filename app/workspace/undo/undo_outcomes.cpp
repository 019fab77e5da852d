#include "app/workspace/undo/undo_outcomes.h"

#include <utility>

#include "app/kit/text_helpers.h"
#include "app/workspace/undo/undo_texts.h"

namespace kestrov_ide::workspace {

std::vector<std::string> undo_question_paths(const std::vector<AgentFileChange>& changes,
                                             const std::optional<std::filesystem::path>& folder) {
  std::vector<std::string> paths;
  for (const AgentFileChange& change : changes) {
    std::filesystem::path path(change.path);
    if (path.is_relative() && folder) path = *folder / path;
    std::string shown = kit::relative_display_path(path, folder);
    if (paths.empty() || paths.back() != shown) paths.push_back(std::move(shown));
  }
  return paths;
}

UndoEditDone finish_agent_edit_undo(const kestrov_kernel::Result<UndoPlan, UndoError>& plan,
                                    const std::optional<std::filesystem::path>& folder) {
  if (!plan) return {{UndoNotice::KIND_WARNING, undo_error_text(plan.error(), folder)}, false};
  if (auto restored = restore_file_snapshots(plan->files); !restored)
    return {{UndoNotice::KIND_ERROR, could_not_undo(restored.error().text)}, false};
  return {{UndoNotice::KIND_INFO, undid_files_message(plan->files.size())}, true};
}

RewindDone finish_rewind(std::string session_key, std::string_view label,
                         const RewindRequest& request, const RewindOutcome& outcome,
                         const LocalRewind& local, std::span<const OpenFileText> open) {
  if (outcome.error) {
    std::string text = could_not_rewind(*outcome.error);
    if (auto back = take_back_rewound_files(local.written, open); !back)
      text += " " + could_not_undo(back.error().text);
    return {{UndoNotice::KIND_ERROR, std::move(text)}, std::nullopt};
  }
  std::size_t restored = local.written.size();
  std::size_t not_restored = local.restored.notes.size();
  if (outcome.engine_files) {
    restored = outcome.engine_files->files.size();
    not_restored = outcome.engine_files->failed.size();
  }
  std::string text = rewind_done_message(shorten_rewind_label(label), restored,
                                         outcome.new_thread.has_value(), not_restored);
  return {{not_restored > 0 ? UndoNotice::KIND_WARNING : UndoNotice::KIND_INFO, std::move(text)},
          rewind_record_of(std::move(session_key), request, outcome, local.written)};
}

UndoNotice undo_rewind_notice(const UndoRewindOutcome& outcome, std::size_t files_kept) {
  if (outcome.error) return {UndoNotice::KIND_ERROR, could_not_undo(*outcome.error)};
  return {files_kept > 0 ? UndoNotice::KIND_WARNING : UndoNotice::KIND_INFO,
          undo_rewind_message(files_kept)};
}

}  // namespace kestrov_ide::workspace
