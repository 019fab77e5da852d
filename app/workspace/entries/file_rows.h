#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/kit/tone.h"
#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/div.h"
#include "toolkit/element/element.h"

// The pieces changed files are listed with: the line-count chips, the kind icon, the
// display path and one row per changed file of a file-change entry.
namespace kestrov_ide::workspace::entries {

using ChangeKind = kestrov_ide_engine::protocol::PatchChangeKind;

// `text` at 12.5 px in the colour of `tone`, at its natural width.
toolkit::Div& count_label(std::string_view text, kit::Tone tone, const toolkit::App& app);

// The 40-px header row of an entry's card: the 14-px icon `icon_name` in the muted colour
// and `title`; the caller appends the rest of the row.
toolkit::Div& entry_card_header(std::string_view icon_name, std::string title,
                                const toolkit::App& app);

// A line total of a card header ("+{}" or "−{}"), shown also at 0, its figures lining up.
toolkit::Div& total_count_label(std::string text, kit::Tone tone, const toolkit::App& app);

// "+{added}" in green and "−{removed}" in red: a zero count shows no chip, a deleted file
// no added chip and a created file no removed chip.
std::vector<toolkit::AnyElement> diff_count_chips(const ChangeKind& kind, std::uint32_t added,
                                                  std::uint32_t removed, const toolkit::App& app);

// The icon of a change: "file-text" for a created file, "delete" for a deleted one, else
// "file".
std::string_view change_kind_icon(const ChangeKind& kind);

// The folder part (up to and including the last "/" or "\") and the name of `path`; the
// whole path is the name when it has no separator or ends in one.
std::pair<std::string_view, std::string_view> split_dir_and_name(std::string_view path);

// `path` as shown: relative to the project folder when inside it, with "/" separators.
std::string display_path(std::string_view path, const EntryContext& ctx);

// The expansion key of the diff a single-file change entry shows in place.
std::string inline_diff_key(std::string_view entry_key);

// The row of changed file `change`, the `index`-th of the entry `entry_key`.
toolkit::Div& file_change_row(std::string_view entry_key,
                              const kestrov_ide_engine::timeline::FileChange& change,
                              std::size_t index, const EntryContext& ctx);

}  // namespace kestrov_ide::workspace::entries
