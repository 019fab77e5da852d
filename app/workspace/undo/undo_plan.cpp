#include "app/workspace/undo/undo_plan.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"
#include "widgets/diff/patch.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;
using kestrov_ide_engine::protocol::PatchChangeKind;
using Plan = kestrov_kernel::Result<UndoPlan, UndoError>;
using Text = std::optional<std::string>;

fs::path resolve(const std::string& path, const std::optional<fs::path>& folder) {
  fs::path file(path);
  if (file.is_absolute() || !folder) return file;
  return *folder / file;
}

std::string_view without_trailing_line_feeds(std::string_view text) {
  while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return text;
}

UndoError failed(const fs::path& path, std::string_view reason) {
  return UndoError{UndoError::Failed{path, fmt::format("{}: {}", path.string(), reason)}};
}

UndoError changed(const fs::path& path) {
  return UndoError{UndoError::ChangedAfterEdit{path}};
}

// The text before an update: the update's diff taken back from `now`. A file whose last
// line feeds were added or dropped since still counts as the agent left it.
kestrov_kernel::Result<std::string, UndoError> before_update(const fs::path& path,
                                                             const std::string& now,
                                                             const std::string& diff) {
  if (kestrov_kernel::trim_unicode(diff).empty()) return now;
  auto patch = widgets::parse_patch(diff);
  if (!patch) return std::unexpected(failed(path, patch.error().text));
  if (patch->files.size() != 1) {
    return std::unexpected(failed(path, kestrov_kernel::tr("bản diff không chỉ nói về một tệp",
                                                           "the diff is not about one file")));
  }
  widgets::FilePatch reversed = widgets::reverse_patch(patch->files.front());
  std::string_view core = without_trailing_line_feeds(now);
  for (std::string candidate : {now, std::string(core), std::string(core) + "\n"}) {
    if (auto before = widgets::apply_patch(candidate, reversed)) return std::move(*before);
  }
  return std::unexpected(changed(path));
}

// What the file held before `change`, given what it holds after it.
kestrov_kernel::Result<Text, UndoError> take_back(const fs::path& path, const Text& now,
                                                  const AgentFileChange& change) {
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const PatchChangeKind::Add&) -> kestrov_kernel::Result<Text, UndoError> {
            if (!now ||
                without_trailing_line_feeds(*now) != without_trailing_line_feeds(change.diff)) {
              return std::unexpected(changed(path));
            }
            return Text{};
          },
          [&](const PatchChangeKind::Delete&) -> kestrov_kernel::Result<Text, UndoError> {
            if (now) return std::unexpected(changed(path));
            return Text{change.diff};
          },
          [&](const PatchChangeKind::Update& update) -> kestrov_kernel::Result<Text, UndoError> {
            if (update.move_path && *update.move_path != change.path)
              return std::unexpected(UndoError{UndoError::Renamed{path}});
            if (!now) return std::unexpected(changed(path));
            return before_update(path, *now, change.diff);
          },
          [&](const PatchChangeKind::Unknown&) -> kestrov_kernel::Result<Text, UndoError> {
            return std::unexpected(
                failed(path, kestrov_kernel::tr("không rõ agent đã làm gì với tệp này",
                                                "what the agent did to this file is not known")));
          },
      },
      change.kind.value);
}

}  // namespace

Plan agent_changes_diff_text(const std::vector<AgentFileChange>& changes,
                             const std::optional<fs::path>& folder) {
  UndoPlan plan;
  for (const AgentFileChange& change : changes) {
    fs::path path = resolve(change.path, folder);
    auto planned = std::find_if(plan.files.begin(), plan.files.end(),
                                [&](const FileSnapshot& file) { return file.path == path; });
    Text now;
    if (planned != plan.files.end()) {
      now = planned->content;
    } else {
      auto read = read_file_if_exists(path);
      if (!read) return std::unexpected(failed(path, read.error().message()));
      now = std::move(*read);
    }
    auto before = take_back(path, now, change);
    if (!before) return std::unexpected(std::move(before.error()));
    if (planned != plan.files.end()) {
      planned->content = std::move(*before);
    } else {
      plan.files.push_back(FileSnapshot{std::move(path), std::move(*before)});
    }
  }
  return plan;
}

}  // namespace kestrov_ide::workspace
