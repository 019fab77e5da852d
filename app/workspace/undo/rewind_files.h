#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/workspace/undo/file_snapshots.h"
#include "engine/protocol/rewind_records.h"
#include "kernel/result.h"

// The files side of a rewind: what the engine says a rewind would restore, which of those
// files may be written on this computer, writing them, and taking a rewind back.
namespace kestrov_ide::workspace {

// What a rewind takes back: the byte the chat area's buttons carry.
enum class RewindScope : std::uint8_t {
  CodeAndConversation = 0,
  ConversationOnly = 1,
  CodeOnly = 2
};

inline bool rewinds_files(RewindScope scope) {
  return scope != RewindScope::ConversationOnly;
}
inline bool rewinds_conversation(RewindScope scope) {
  return scope != RewindScope::CodeOnly;
}

// A file a rewind wrote: before = its bytes before the rewind, after = what the rewind
// wrote; none = the file did not exist, or was deleted.
struct FileChange {
  std::filesystem::path path;
  std::optional<std::string> before;
  std::optional<std::string> after;

  friend bool operator==(const FileChange&, const FileChange&) = default;
};

// A file the engine's trial rewind lists. Without content (`listed_only`) it cannot be
// restored here; otherwise `expected` is what it should hold now and `restore` what it held
// before the turn (none: it did not exist then, or should not exist now).
struct RewoundFile {
  std::filesystem::path path;
  bool listed_only = false;
  std::optional<std::string> expected;
  std::optional<std::string> restore;

  friend bool operator==(const RewoundFile&, const RewoundFile&) = default;
};

// One file to write back: `expected` as found when checked, `write` none = delete it.
struct RestoreAction {
  std::filesystem::path path;
  std::optional<std::string> expected;
  std::optional<std::string> write;

  friend bool operator==(const RestoreAction&, const RestoreAction&) = default;
};

// A file a rewind leaves as it is, with the reason.
struct RewindNote {
  // Edited since the turn: it does not hold what the rewind expects.
  static constexpr std::uint8_t EDITED_SINCE = 0;
  // The engine listed it without the content to restore.
  static constexpr std::uint8_t NO_CONTENT = 3;

  std::string path;  // as shown
  // The engine's own notes keep the reason it gave (1 exists, 2 missing, 3 unreadable).
  std::uint8_t kind = EDITED_SINCE;

  friend bool operator==(const RewindNote&, const RewindNote&) = default;
};

// The engine's answer to a trial rewind.
struct RewindPreview {
  std::vector<RewoundFile> files;
  std::vector<RewindNote> notes;

  bool empty() const { return files.empty() && notes.empty(); }
  friend bool operator==(const RewindPreview&, const RewindPreview&) = default;
};

// A rewind waiting for the user's choice of scope.
struct PendingRewind {
  std::string session_key;
  std::string turn_id;
  std::string label;  // the text of the user message the rewind goes back before
  RewindPreview preview;
};

// What one finished rewind needs to be taken back.
struct RewindRecord {
  std::string session_key;
  // The files the rewind wrote on this computer.
  std::vector<FileChange> files;
  std::string old_thread_id;
  // The thread the conversation rewind created; none for a code-only rewind.
  std::optional<std::string> new_thread_id;
  // The engine's id of a file rewind it did itself (a session on another computer).
  std::optional<std::string> file_rewind_id;
  bool conversation_rewound = false;
  bool old_thread_archived = false;
};

// The editor text of a file open in the window; it counts over the file on disk.
struct OpenFileText {
  std::filesystem::path path;
  std::string text;
};

// A file's content now: absent, a UTF-8 text, or unreadable (never matches anything, so a
// file that cannot be checked is never overwritten).
struct FileNow {
  std::optional<std::string> text;
  bool unreadable = false;

  bool holds(const std::optional<std::string>& expected) const {
    return !unreadable && text == expected;
  }
};

// Whether two paths name the same file as written: a leading "/" counts, repeated
// separators and "." components do not.
bool same_file_path(const std::filesystem::path& a, const std::filesystem::path& b);

// The editor text of the first open file with that path, else the file on disk.
FileNow find_open_file(const std::filesystem::path& path, std::span<const OpenFileText> open);

// The preview of a trial rewind's answer. Relative paths are taken inside `folder`; the
// engine's failures become notes with its reasons.
RewindPreview rewind_preview_from(const kestrov_ide_engine::protocol::RewindResult& answer,
                                  const std::optional<std::filesystem::path>& folder);

struct TurnRestore {
  std::vector<RestoreAction> actions;
  std::vector<RewindNote> notes;
};

// The writes that carry out a rewind: every file that still holds what the rewind expects;
// the others, and those listed without content, become notes (after the preview's own).
TurnRestore restore_turn_files(const RewindPreview& preview, std::span<const OpenFileText> open,
                               const std::optional<std::filesystem::path>& folder);

struct TurnUndo {
  std::vector<RestoreAction> actions;
  std::vector<std::filesystem::path> conflicts;
};

// The writes that take a rewind's files back, newest first; a file edited since the
// rewind is a conflict and is left as it is.
TurnUndo undo_turn_files(const std::vector<FileChange>& changes,
                         std::span<const OpenFileText> open);

// Writes the actions in order, all or nothing: on a failure the files already written get
// their bytes back before the error is returned.
kestrov_kernel::Result<void, RestoreError> restore_files(const std::vector<RestoreAction>& actions);

// The record's file list of the actions a rewind wrote.
std::vector<FileChange> rewind_file_changes(const std::vector<RestoreAction>& actions);

// The files of a rewind restored on this computer: nothing for a conversation-only rewind
// or a session whose agent runs elsewhere (its engine restores them).
struct LocalRewind {
  TurnRestore restored;
  std::vector<FileChange> written;
};

// Restores the preview's files here when `scope` and `remote` call for it. On an error
// nothing was changed, so the pending rewind can be offered again.
kestrov_kernel::Result<LocalRewind, RestoreError> rewind_files_here(
    const RewindPreview& preview, RewindScope scope, bool remote,
    std::span<const OpenFileText> open, const std::optional<std::filesystem::path>& folder);

// Takes back the files a rewind wrote here (after a failed rewind, or to undo the last
// one): the number of files left as they are because they were edited since, or the error
// after which nothing was changed.
kestrov_kernel::Result<std::size_t, RestoreError> take_back_rewound_files(
    const std::vector<FileChange>& written, std::span<const OpenFileText> open);

}  // namespace kestrov_ide::workspace
