#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/save_file.h"
#include "engine/timeline/timeline_item.h"
#include "kernel/result.h"

// A session's memory file: a markdown hand-off from which another agent or tool picks up
// the session (its facts, plan, changed files, commands and conversation).
namespace kestrov_ide::workspace::memory {

// The facts at the top of the document.
struct MemoryExportInfo {
  std::string title;
  std::string session_id;
  std::optional<std::string> workspace_folder;
  // The model's display name and reasoning effort; without a model neither is written.
  std::optional<std::string> model;
  std::optional<std::string> effort;
  // "Ask", "Plan", "Auto" or "Full".
  std::string mode;
  std::optional<std::string> goal;
};

// What an export captured when it was asked for.
struct MemoryExportRequest {
  MemoryExportInfo info;
  std::string file_name;
  // The folder the command named, and the project folder when it ran; the first one given
  // and not empty is written to.
  std::optional<std::string> asked_folder;
  std::optional<std::filesystem::path> project_folder;
};

// The document for the session's items in timeline order, stamped with `now` (UTC).
std::string export_session_memory(
    const MemoryExportInfo& info,
    const std::vector<kestrov_ide_engine::timeline::TimelineItem>& items,
    std::chrono::system_clock::time_point now);

// The file name for an export: the argument made safe (no "..", no leading "/", "MEMORY_"
// in front of a bare name, ".md" at the end), or "MEMORY_{slug}_{YYYYMMDD-HHMM}.md" from the
// title without one.
std::string memory_file_name(std::string_view title, std::string_view argument,
                             std::chrono::system_clock::time_point now);

// Writes `content` as `file_name` into `folder` when that is an existing folder, else into
// ~/Downloads, else the home folder, else the working directory; missing sub-folders of the
// name are made. The written file's full path.
kestrov_kernel::Result<std::filesystem::path, SaveError> write_to_downloads(
    const std::optional<std::filesystem::path>& folder, std::string_view file_name,
    std::string_view content);

}  // namespace kestrov_ide::workspace::memory
