#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/protocol/item_parts.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The lines of one file change drawn in the conversation: parsed into added, removed,
// context and hunk-header lines, then drawn as compact rows with a sign gutter and a tint.
namespace kestrov_ide::workspace::turn_cards {

struct DiffLine {
  // '+' added, '-' removed, ' ' context, '@' hunk header.
  char32_t kind = U' ';
  // Without its sign; a hunk header keeps its whole line. Borrows from the parsed text.
  std::string_view text;

  bool operator==(const DiffLine&) const = default;
};

// The lines of a change: for a created file every line is added, for a deleted one every
// line removed (a leading sign is dropped), otherwise `text` is read as a unified diff
// whose file header lines are skipped. A diff without hunk headers reads line by line.
std::vector<DiffLine> parse_diff_lines(const kestrov_ide_engine::protocol::PatchChangeKind& kind,
                                       std::string_view text);

// The look of a diff area: at most 320 px high, scrolling beyond, on the quiet fill.
toolkit::Div& style_diff_area(toolkit::Div& container, const toolkit::App& app);
// One row per line of the change appended to `container`, cleaned of terminal codes.
toolkit::Div& append_diff_rows(toolkit::Div& container,
                               const kestrov_ide_engine::protocol::PatchChangeKind& kind,
                               std::string_view text, const toolkit::App& app);
// `container` styled as a diff area with the change's rows; no rows without a change.
toolkit::Div& render_diff_lines(toolkit::Div& container,
                                const kestrov_ide_engine::protocol::PatchChangeKind* kind,
                                std::string_view text, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::turn_cards
