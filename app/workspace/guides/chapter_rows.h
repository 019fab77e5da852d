#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/element/list_state.h"
#include "toolkit/forward.h"

namespace kestrov_ide_engine::conversation {
struct TimelineEntry;
}

// The rows of a session's chapters list: one chapter per prompt of the user, numbered
// from 1, the current one highlighted; a click jumps the conversation to its prompt.
namespace kestrov_ide::workspace::guides {

struct ChapterItem {
  std::string key;      // the prompt's entry key
  std::string preview;  // its first line
  std::size_t index = 0;

  bool operator==(const ChapterItem&) const = default;
};
// The chapter a prompt of the user starts; none for any other entry.
std::optional<ChapterItem> chapter_item(
    std::size_t index, const kestrov_ide_engine::conversation::TimelineEntry& entry);

// How many chapters `entries` hold, without building them.
std::size_t chapter_count(std::span<const kestrov_ide_engine::conversation::TimelineEntry> entries);

// The row's label: the first line of the prompt at `entry_index`, or "Attachments" for a
// prompt without text and for an entry that is missing or no prompt.
std::string chapter_label(
    const std::vector<kestrov_ide_engine::conversation::TimelineEntry>& entries,
    std::size_t entry_index);

// The row ("chapter", n) of chapter number n + 1; `jump` scrolls to its prompt.
toolkit::Div& guide_chapter_row(std::size_t n, bool current, std::string_view label,
                                toolkit::ClickHandler jump, const toolkit::App& app);

// Puts row `row` of the conversation at the top of `list`, the last row when past the end.
void scroll_to_chapter(toolkit::ListState& list, std::size_t row);

}  // namespace kestrov_ide::workspace::guides
