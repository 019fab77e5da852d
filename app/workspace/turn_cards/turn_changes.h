#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversation/timeline.h"

// The files one turn changed, merged over its file-change entries: each path once, with
// its summed line counts and every diff it got, in timeline order. Rebuilt on every
// render from the turn's entries; the texts borrow from the timeline.
namespace kestrov_ide::workspace::turn_cards {

using ChangeKind = kestrov_ide_engine::protocol::PatchChangeKind;

// A diff of a file may be drawn inline up to this many lines.
inline constexpr std::uint64_t INLINE_DIFF_LINE_LIMIT = 200;

// One contributing change with a diff.
struct FilePatch {
  ChangeKind kind;
  std::string_view diff;  // never empty
};

struct TurnFileChange {
  std::string_view path;
  std::vector<FilePatch> patches;  // in timeline order
  ChangeKind kind;                 // of the latest change
  std::uint32_t added = 0;         // saturating sums
  std::uint32_t removed = 0;
};

struct TurnChanges {
  std::string key;  // "turn-files-{first entry key}": the prefix of the card's ids and keys
  std::vector<TurnFileChange> files;  // one per path, in order of first appearance
  std::uint64_t added = 0;
  std::uint64_t removed = 0;
  std::uint64_t diff_lines = 0;
  bool running = false;  // a contributing entry still runs
};

// The lines of `text`: pieces between line feeds, a last piece without one included, a
// final line feed starting no empty line.
std::uint64_t text_line_count(std::string_view text);

// The lines of the file's diffs, or its added + removed when it has no diff lines.
std::uint64_t diff_line_count(const TurnFileChange& file);

// Whether the file's diff may be drawn in place: some diff, at most 200 lines.
bool shows_diff_inline(const TurnFileChange& file);

// The merged changes of the turn's entries (in timeline order); none when no entry that
// was not declined changed a file.
std::optional<TurnChanges> gather_turn_files(
    std::span<const kestrov_ide_engine::conversation::TimelineEntry* const> entries);

// The same over entries of `timeline` named by their positions.
std::optional<TurnChanges> gather_turn_files(
    const kestrov_ide_engine::conversation::Timeline& timeline,
    std::span<const std::size_t> indices);

}  // namespace kestrov_ide::workspace::turn_cards
