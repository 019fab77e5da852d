#include "engine/mapping/file_changes.h"

#include <cstdint>
#include <limits>

namespace kestrov_ide_engine::mapping {

namespace {

void add_one(std::uint32_t& count) {
  if (count < std::numeric_limits<std::uint32_t>::max()) ++count;
}

// Lines ended by a line feed, plus one for a last line without it.
std::uint32_t line_count(std::string_view text) {
  std::uint32_t lines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    add_one(lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

timeline::FileChange change_line_counts(std::string_view path, protocol::PatchChangeKind kind,
                                        std::string_view diff) {
  timeline::FileChange change{std::string(path), std::move(kind), std::string(diff), 0, 0};
  if (std::holds_alternative<protocol::PatchChangeKind::Add>(change.kind.value)) {
    change.added = line_count(diff);
  } else if (std::holds_alternative<protocol::PatchChangeKind::Delete>(change.kind.value)) {
    change.removed = line_count(diff);
  } else {
    bool in_hunk = false;
    std::size_t start = 0;
    while (start < diff.size()) {
      std::size_t end = diff.find('\n', start);
      std::string_view line = diff.substr(start, end == std::string_view::npos ? end : end - start);
      if (line.starts_with("@@")) {
        in_hunk = true;
      } else if (!in_hunk && (line.starts_with("+++") || line.starts_with("---"))) {
        // a file header before the first hunk
      } else if (line.starts_with('+')) {
        add_one(change.added);
      } else if (line.starts_with('-')) {
        add_one(change.removed);
      }
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  return change;
}

std::vector<timeline::FileChange> map_patch_changes(
    const std::vector<protocol::FileUpdateChange>& changes) {
  std::vector<timeline::FileChange> mapped;
  mapped.reserve(changes.size());
  for (const protocol::FileUpdateChange& change : changes)
    mapped.push_back(change_line_counts(change.path, change.kind, change.diff));
  return mapped;
}

}  // namespace kestrov_ide_engine::mapping
