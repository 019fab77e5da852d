#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/undo/rewind_files.h"
#include "app/workspace/undo/rewind_steps.h"
#include "app/workspace/undo/undo_plan.h"

// What the window does with the result of an undo or a rewind, short of the window itself:
// the files written here and the notice to show.
namespace kestrov_ide::workspace {

// The window's notice: kind 0 info, 1 warning, 2 error.
struct UndoNotice {
  static constexpr std::uint8_t KIND_INFO = 0;
  static constexpr std::uint8_t KIND_WARNING = 1;
  static constexpr std::uint8_t KIND_ERROR = 2;

  std::uint8_t kind = KIND_INFO;
  std::string text;

  friend bool operator==(const UndoNotice&, const UndoNotice&) = default;
};

// The paths the undo question names: shown inside `folder`, consecutive repeats dropped.
std::vector<std::string> undo_question_paths(const std::vector<AgentFileChange>& changes,
                                             const std::optional<std::filesystem::path>& folder);

struct UndoEditDone {
  UndoNotice notice;
  // The plan was written: its changes count as undone, and the file tree and git state
  // are to be refreshed.
  bool written = false;
};

// Writes the plan built after the user's answer, or shows why there is none.
UndoEditDone finish_agent_edit_undo(const kestrov_kernel::Result<UndoPlan, UndoError>& plan,
                                    const std::optional<std::filesystem::path>& folder);

struct RewindDone {
  UndoNotice notice;
  // The record to push onto the undo stack; none when the rewind failed.
  std::optional<RewindRecord> record;
};

// The end of a rewind. On a failure, the files written here before the engine steps are
// taken back (those edited since stay) and the error shown; on success the notice counts
// the files restored (here, or by the engine) and the ones left as they are.
RewindDone finish_rewind(std::string session_key, std::string_view label,
                         const RewindRequest& request, const RewindOutcome& outcome,
                         const LocalRewind& local, std::span<const OpenFileText> open);

// The notice after the engine's side of an undone rewind; `files_kept` were edited since.
UndoNotice undo_rewind_notice(const UndoRewindOutcome& outcome, std::size_t files_kept);

}  // namespace kestrov_ide::workspace
