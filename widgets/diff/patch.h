#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/result.h"
#include "widgets/error.h"

// Unified and git diffs read into files, hunks and lines; reversed; applied to a text.
//
//   auto patch = widgets::parse_patch(git_diff_output);
//   if (!patch) log(patch.error().text);
//   for (const FilePatch& file : patch->files) show(file.name(), file.added, file.removed);
namespace widgets {

// Which file of a diff a line number counts in: the text before or after the change.
enum class DiffSide : std::uint8_t { Old = 0, New = 1 };

enum class LineKind : std::uint8_t { Context, Added, Removed };

struct PatchLine {
  LineKind kind = LineKind::Context;
  std::string text;  // without its sign and line end
  // "\ No newline at end of file" followed it: the line ends its file on its side(s).
  bool no_newline = false;

  friend bool operator==(const PatchLine&, const PatchLine&) = default;
};

struct Hunk {
  std::uint64_t old_start = 0;
  std::uint64_t old_count = 0;
  std::uint64_t new_start = 0;
  std::uint64_t new_count = 0;
  std::string section;  // what follows the second "@@", such as a function's name
  std::vector<PatchLine> lines;

  // "@@ -old_start,old_count +new_start,new_count @@ section"
  std::string header() const;

  friend bool operator==(const Hunk&, const Hunk&) = default;
};

enum class FileChange : std::uint8_t { Modified, Added, Deleted, Renamed, Copied };

struct FilePatch {
  // Paths without git's "a/" and "b/"; empty for /dev/null.
  std::string old_path;
  std::string new_path;
  FileChange change = FileChange::Modified;
  // Git shows no lines for it ("Binary files … differ" or a binary patch).
  bool binary = false;
  // The lines between the file's first line and its first hunk ("new file mode 100644",
  // "rename from x", "index 1a2b..3c4d"), as written.
  std::vector<std::string> notes;
  std::vector<Hunk> hunks;
  // Lines added and removed over all hunks, counted by what the hunks hold.
  std::uint64_t added = 0;
  std::uint64_t removed = 0;

  // The path to show: the new one, or the old one for a deleted file.
  const std::string& name() const { return new_path.empty() ? old_path : new_path; }

  friend bool operator==(const FilePatch&, const FilePatch&) = default;
};

struct Patch {
  std::vector<FilePatch> files;

  friend bool operator==(const Patch&, const Patch&) = default;
};

// Reads a unified or git diff of any number of files. A hunk's body is read by the
// counts of its header, so a removed line "--- x" or an added "+++i;" stays in its hunk.
// Text before the first file (a commit message) is skipped; text that holds no file
// and no hunk at all is refused.
kestrov_kernel::Result<Patch, WidgetError> parse_patch(std::string_view text);

// The patch that undoes `patch`: sides, paths, counts and added/removed lines swap.
FilePatch reverse_patch(const FilePatch& patch);
Patch reverse_patch(const Patch& patch);

// `text` with the hunks of `patch` applied. Each hunk's context and removed lines must
// match the text near the place its header names (earlier hunks' shifts are followed);
// a hunk that matches nowhere refuses the whole patch.
kestrov_kernel::Result<std::string, WidgetError> apply_patch(std::string_view text,
                                                             const FilePatch& patch);

}  // namespace widgets
