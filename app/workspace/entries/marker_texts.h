#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/timeline/timeline_item.h"

// The one-line texts of session markers (review, compaction, pause, hook).
namespace kestrov_ide::workspace::entries {

// Token counts measured around a compaction.
struct CompactionCounts {
  std::int64_t before = 0;
  std::optional<std::int64_t> after;
};

// "Context compacted: {} → {} tokens", with the saving when the count fell.
std::string compaction_summary_text(std::int64_t before, std::int64_t after);
// "Context compacted from {} tokens".
std::string compaction_from_text(std::int64_t before);
// "Context compacted · Saved {} tokens".
std::string compaction_saved_text(std::int64_t saved);

// The text of a compaction marker: from the measured counts when known, else from the
// marker's own text when it is a positive number of saved tokens, else a plain sentence.
// `in_session` is false when no session is shown.
std::string compaction_text(const std::optional<CompactionCounts>& counts,
                            const std::optional<std::string>& text, bool in_session);

// The icon name and text of a marker of any kind but compaction.
struct MarkerLine {
  std::string_view icon;
  std::string text;
};
MarkerLine marker_line(kestrov_ide_engine::timeline::MarkerKind kind,
                       const std::optional<std::string>& text);

}  // namespace kestrov_ide::workspace::entries
