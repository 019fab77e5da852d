#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/workspace/undo/file_snapshots.h"
#include "engine/protocol/item_parts.h"
#include "kernel/result.h"

// Taking back the file changes an agent made: from the changes as the conversation shows
// them to the texts to write back, refusing when the files no longer hold what the agent
// left.
namespace kestrov_ide::workspace {

// One changed file of one file-change item: the item's id and the file's place in it.
struct ChangeId {
  std::string item;
  std::uint32_t index = 0;

  friend auto operator<=>(const ChangeId&, const ChangeId&) = default;
};

// A file the agent changed, as its file-change item reports it: an added file's diff is
// its whole text, a deleted file's diff the text it had, an update's diff a unified diff.
struct AgentFileChange {
  ChangeId id;
  std::string path;
  kestrov_ide_engine::protocol::PatchChangeKind kind;
  std::string diff;
};

// Why an agent's changes cannot be taken back.
struct UndoError {
  // The file no longer holds what the agent left (or, deleted by it, exists again).
  struct ChangedAfterEdit {
    std::filesystem::path path;
    friend bool operator==(const ChangedAfterEdit&, const ChangedAfterEdit&) = default;
  };
  // The agent moved the file; its diff cannot put it back.
  struct Renamed {
    std::filesystem::path path;
    friend bool operator==(const Renamed&, const Renamed&) = default;
  };
  // The file could not be read or the change not understood; `message` says why and
  // names the file.
  struct Failed {
    std::filesystem::path path;
    std::string message;
    friend bool operator==(const Failed&, const Failed&) = default;
  };

  std::variant<ChangedAfterEdit, Renamed, Failed> value;

  friend bool operator==(const UndoError&, const UndoError&) = default;
};

// What to write back: one snapshot per file, in the order the files first appear.
struct UndoPlan {
  std::vector<FileSnapshot> files;
};

// The plan that takes back `changes`, given newest first: each change is taken back on
// top of the newer ones, so a file's current text comes from disk only the first time.
// Relative paths are taken inside `folder`. Trailing line feeds do not count when a
// file's text is compared with what the agent left.
kestrov_kernel::Result<UndoPlan, UndoError> agent_changes_diff_text(
    const std::vector<AgentFileChange>& changes,
    const std::optional<std::filesystem::path>& folder);

}  // namespace kestrov_ide::workspace
