#include "app/workspace/turn_cards/turn_changes.h"

#include "app/workspace/turn_cards/card_entries.h"
#include "app/workspace/turn_cards/turn_cards.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace kestrov_ide::workspace::turn_cards {

namespace {

using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_ide_engine::timeline::TimelineItem;

std::uint32_t saturating_add(std::uint32_t a, std::uint32_t b) {
  const std::uint64_t sum = std::uint64_t{a} + b;
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

// The files an entry changed that count for its turn: a declined change wrote nothing, a
// failed one may have written some files.
const TimelineItem::Files* counted_file_change(const TimelineEntry& entry) {
  const TimelineItem* item = entry.body.get_if<TimelineItem>();
  const TimelineItem::Files* files = item ? item->get_if<TimelineItem::Files>() : nullptr;
  if (!files || files->status == ItemStatus::Declined || files->changes.empty()) return nullptr;
  return files;
}

}  // namespace

std::uint64_t text_line_count(std::string_view text) {
  if (text.empty()) return 0;
  const auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  return text.back() == '\n' ? feeds : feeds + 1;
}

std::uint64_t diff_line_count(const TurnFileChange& file) {
  std::uint64_t total = 0;
  for (const FilePatch& patch : file.patches) total += text_line_count(patch.diff);
  if (total == 0) return std::uint64_t{file.added} + file.removed;
  return total;
}

bool shows_diff_inline(const TurnFileChange& file) {
  return !file.patches.empty() && diff_line_count(file) <= INLINE_DIFF_LINE_LIMIT;
}

std::optional<TurnChanges> gather_turn_files(std::span<const TimelineEntry* const> entries) {
  TurnChanges changes;
  std::unordered_map<std::string_view, std::size_t> position_of_path;
  std::optional<std::string_view> first_key;
  for (const TimelineEntry* entry : entries) {
    const TimelineItem::Files* files = counted_file_change(*entry);
    if (!files) continue;
    if (!first_key) first_key = entry->key;
    if (files->status == ItemStatus::Running && !entry->settled) changes.running = true;
    for (const auto& change : files->changes) {
      const auto [at, fresh] = position_of_path.try_emplace(change.path, changes.files.size());
      if (fresh) {
        changes.files.push_back(TurnFileChange{.path = change.path,
                                               .kind = change.kind,
                                               .added = change.added,
                                               .removed = change.removed});
      } else {
        TurnFileChange& file = changes.files[at->second];
        file.added = saturating_add(file.added, change.added);
        file.removed = saturating_add(file.removed, change.removed);
        file.kind = change.kind;
      }
      if (!change.diff.empty())
        changes.files[at->second].patches.push_back(FilePatch{change.kind, change.diff});
    }
  }
  if (changes.files.empty()) return std::nullopt;
  changes.key = "turn-files-" + std::string(*first_key);
  for (const TurnFileChange& file : changes.files) {
    changes.added += file.added;
    changes.removed += file.removed;
    changes.diff_lines += diff_line_count(file);
  }
  return changes;
}

std::optional<TurnChanges> gather_turn_files(
    const kestrov_ide_engine::conversation::Timeline& timeline,
    std::span<const std::size_t> indices) {
  return gather_turn_files(card_entries(timeline, indices));
}

bool turn_has_changed_files(const kestrov_ide_engine::conversation::Timeline& timeline,
                            std::span<const std::size_t> indices) {
  const auto& entries = timeline.entries();
  return std::ranges::any_of(indices, [&](std::size_t index) {
    return index < entries.size() && counted_file_change(entries[index]) != nullptr;
  });
}

}  // namespace kestrov_ide::workspace::turn_cards
