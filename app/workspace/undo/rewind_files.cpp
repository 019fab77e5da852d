#include "app/workspace/undo/rewind_files.h"

#include <string_view>
#include <utility>

#include "app/kit/text_helpers.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
namespace protocol = kestrov_ide_engine::protocol;

fs::path resolve(const std::string& path, const std::optional<fs::path>& folder) {
  fs::path file(path);
  if (file.is_absolute() || !folder) return file;
  return *folder / file;
}

struct PathParts {
  bool rooted = false;
  std::vector<std::string_view> names;
};

PathParts parts_of(const std::string& path) {
  PathParts parts;
  parts.rooted = !path.empty() && path.front() == '/';
  std::string_view rest = path;
  while (!rest.empty()) {
    std::size_t end = rest.find('/');
    std::string_view name = rest.substr(0, end);
    if (!name.empty() && name != ".") parts.names.push_back(name);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return parts;
}

}  // namespace

bool same_file_path(const fs::path& a, const fs::path& b) {
  if (a == b) return true;
  PathParts left = parts_of(a.native());
  PathParts right = parts_of(b.native());
  return left.rooted == right.rooted && left.names == right.names;
}

FileNow find_open_file(const fs::path& path, std::span<const OpenFileText> open) {
  for (const OpenFileText& file : open) {
    if (same_file_path(file.path, path)) return FileNow{file.text, false};
  }
  auto read = read_file_if_exists(path);
  if (!read) return FileNow{std::nullopt, true};
  if (*read && kestrov_kernel::first_invalid_utf8(**read)) return FileNow{std::nullopt, true};
  return FileNow{std::move(*read), false};
}

RewindPreview rewind_preview_from(const protocol::RewindResult& answer,
                                  const std::optional<fs::path>& folder) {
  RewindPreview preview;
  for (const protocol::RewindFile& file : answer.files) {
    RewoundFile rewound{resolve(file.path, folder), true, std::nullopt, std::nullopt};
    // The content's texts are the file's before and after the turn; the action says which
    // of the two sides has no file.
    // A file without a path cannot be restored; it is only noted.
    if (file.content && !file.path.empty()) {
      const protocol::RewindContent& content = *file.content;
      switch (file.action) {
        case protocol::RewindAction::Create:
          rewound.listed_only = !content.before;
          rewound.restore = content.before;
          break;
        case protocol::RewindAction::Delete:
          rewound.listed_only = !content.after;
          rewound.expected = content.after;
          break;
        case protocol::RewindAction::Write:
          rewound.listed_only = !content.before || !content.after;
          rewound.expected = content.after;
          rewound.restore = content.before;
          break;
      }
    }
    if (rewound.listed_only) rewound.expected = rewound.restore = std::nullopt;
    preview.files.push_back(std::move(rewound));
  }
  for (const protocol::RewindFailure& failure : answer.failed) {
    preview.notes.push_back(
        RewindNote{kit::relative_display_path(resolve(failure.path, folder), folder),
                   static_cast<std::uint8_t>(failure.reason)});
  }
  return preview;
}

TurnRestore restore_turn_files(const RewindPreview& preview, std::span<const OpenFileText> open,
                               const std::optional<fs::path>& folder) {
  TurnRestore restore{{}, preview.notes};
  for (const RewoundFile& file : preview.files) {
    std::string shown = kit::relative_display_path(file.path, folder);
    if (file.listed_only) {
      restore.notes.push_back(RewindNote{std::move(shown), RewindNote::NO_CONTENT});
      continue;
    }
    if (!find_open_file(file.path, open).holds(file.expected)) {
      restore.notes.push_back(RewindNote{std::move(shown), RewindNote::EDITED_SINCE});
      continue;
    }
    restore.actions.push_back(RestoreAction{file.path, file.expected, file.restore});
  }
  return restore;
}

TurnUndo undo_turn_files(const std::vector<FileChange>& changes,
                         std::span<const OpenFileText> open) {
  TurnUndo undo;
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
    FileNow now = find_open_file(change->path, open);
    if (!now.holds(change->after)) {
      undo.conflicts.push_back(change->path);
      continue;
    }
    undo.actions.push_back(RestoreAction{change->path, std::move(now.text), change->before});
  }
  return undo;
}

kestrov_kernel::Result<void, RestoreError> restore_files(
    const std::vector<RestoreAction>& actions) {
  std::vector<FileSnapshot> files;
  files.reserve(actions.size());
  for (const RestoreAction& action : actions)
    files.push_back(FileSnapshot{action.path, action.write});
  return write_files_in_order(files);
}

std::vector<FileChange> rewind_file_changes(const std::vector<RestoreAction>& actions) {
  std::vector<FileChange> changes;
  changes.reserve(actions.size());
  for (const RestoreAction& action : actions)
    changes.push_back(FileChange{action.path, action.expected, action.write});
  return changes;
}

kestrov_kernel::Result<LocalRewind, RestoreError> rewind_files_here(
    const RewindPreview& preview, RewindScope scope, bool remote,
    std::span<const OpenFileText> open, const std::optional<fs::path>& folder) {
  LocalRewind rewind;
  if (!rewinds_files(scope) || remote) return rewind;
  rewind.restored = restore_turn_files(preview, open, folder);
  if (auto written = restore_files(rewind.restored.actions); !written)
    return std::unexpected(std::move(written.error()));
  rewind.written = rewind_file_changes(rewind.restored.actions);
  return rewind;
}

kestrov_kernel::Result<std::size_t, RestoreError> take_back_rewound_files(
    const std::vector<FileChange>& written, std::span<const OpenFileText> open) {
  TurnUndo undo = undo_turn_files(written, open);
  if (auto restored = restore_files(undo.actions); !restored)
    return std::unexpected(std::move(restored.error()));
  return undo.conflicts.size();
}

}  // namespace kestrov_ide::workspace
