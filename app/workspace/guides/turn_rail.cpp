#include "app/workspace/guides/turn_rail.h"

#include <fmt/format.h>

#include <limits>

#include "app/workspace/entries/time_stamps.h"
#include "engine/conversation/timeline.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::guides {

using kestrov_ide_engine::conversation::TimelineEntry;

std::vector<ChapterItem> session_chapters(std::span<const TimelineEntry> entries) {
  std::vector<ChapterItem> chapters;
  for (std::size_t index = 0; index < entries.size(); ++index)
    if (auto chapter = chapter_item(index, entries[index])) chapters.push_back(std::move(*chapter));
  return chapters;
}

SessionGuide session_guide(const SessionGuideInputs& inputs) {
  if (!inputs.session_open || inputs.start_view || inputs.prompts < MIN_GUIDE_PROMPTS)
    return SessionGuide::None;
  return inputs.chapters_open ? SessionGuide::Chapters : SessionGuide::TurnRail;
}

std::optional<std::size_t> prompt_in_view(
    std::span<const std::pair<std::size_t, std::size_t>> prompt_rows, std::size_t top_row) {
  if (prompt_rows.empty()) return std::nullopt;
  std::size_t entry = prompt_rows.front().second;
  for (const auto& [row, index] : prompt_rows) {
    if (row > top_row) break;
    entry = index;
  }
  return entry;
}

std::size_t current_chapter(std::span<const ChapterItem> chapters,
                            std::optional<std::size_t> entry) {
  if (!entry) return 0;
  for (std::size_t at = 0; at < chapters.size(); ++at)
    if (chapters[at].index == *entry) return at;
  return 0;
}

std::string chapters_header(std::size_t count) {
  return kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed)
             ? fmt::format("Chapters · {} messages", count)
             : fmt::format("Mục lục · {} tin nhắn", count);
}

std::optional<std::string> prompt_time_label(
    const std::map<std::string, std::uint64_t, std::less<>>& stamps, std::string_view key,
    std::int64_t now_seconds) {
  const auto found = stamps.find(key);
  return prompt_time_label(
      found == stamps.end() ? std::nullopt : std::optional<std::uint64_t>(found->second),
      now_seconds);
}

std::optional<std::string> prompt_time_label(std::optional<std::uint64_t> sent_seconds,
                                             std::int64_t now_seconds) {
  if (!sent_seconds ||
      *sent_seconds > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    return std::nullopt;
  const auto sent = entries::local_date_time(static_cast<std::int64_t>(*sent_seconds));
  if (!sent) return std::nullopt;
  // A clock that cannot be read shows the prompt as new rather than no time.
  const entries::LocalDateTime now = entries::local_date_time(now_seconds).value_or(*sent);
  return entries::relative_time_label(*sent, now,
                                      kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed));
}

std::string turn_mark_tooltip(std::size_t number, const std::optional<std::string>& time_label,
                              std::string_view text) {
  const std::string shown =
      text.empty()
          ? std::string(kestrov_kernel::tr("(tin nhắn không có chữ)", "(message without text)"))
          : std::string(text);
  const bool english = kestrov_kernel::UI_ENGLISH.load(std::memory_order_relaxed);
  if (time_label)
    return english ? fmt::format("Turn {} · {}\n{}", number, *time_label, shown)
                   : fmt::format("Lượt {} · {}\n{}", number, *time_label, shown);
  return english ? fmt::format("Turn {}\n{}", number, shown)
                 : fmt::format("Lượt {}\n{}", number, shown);
}

}  // namespace kestrov_ide::workspace::guides
