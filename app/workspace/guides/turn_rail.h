#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/workspace/guides/chapter_rows.h"

// Which of the session page's two ways through a long conversation shows, which prompt is
// in view, and the texts of the rail's marks. Functions of their arguments only.
namespace kestrov_ide::workspace::guides {

// Below this many prompts neither the chapters list nor the turn rail shows.
inline constexpr std::size_t MIN_GUIDE_PROMPTS = 3;

// The prompts of the user in the session, in timeline order: one chapter and one rail mark
// each.
std::vector<ChapterItem> session_chapters(
    std::span<const kestrov_ide_engine::conversation::TimelineEntry> entries);

enum class SessionGuide : std::uint8_t { None, Chapters, TurnRail };
struct SessionGuideInputs {
  bool chapters_open = false;
  // A session is current and open (in the session map).
  bool session_open = false;
  bool start_view = false;
  std::size_t prompts = 0;
};
// The chapters list while it is switched on, else the turn rail; never over the start view,
// never without an open session, never below three prompts.
SessionGuide session_guide(const SessionGuideInputs& inputs);

// The entry index of the prompt in view: of the last (row, entry) pair whose row is at or
// above `top_row`, the first pair's when none is; none without pairs.
std::optional<std::size_t> prompt_in_view(
    std::span<const std::pair<std::size_t, std::size_t>> prompt_rows, std::size_t top_row);

// The position of the chapter of entry `entry` among `chapters`; the first chapter when no
// chapter holds it.
std::size_t current_chapter(std::span<const ChapterItem> chapters,
                            std::optional<std::size_t> entry);

// "Chapters · 4 messages".
std::string chapters_header(std::size_t count);

// How long ago the prompt `key` was sent ("5 minutes ago"), seen at `now_seconds`; none when
// the session recorded no time for it or the time is no local date.
std::optional<std::string> prompt_time_label(
    const std::map<std::string, std::uint64_t, std::less<>>& stamps, std::string_view key,
    std::int64_t now_seconds);
// The same for a prompt sent at `sent_seconds` (none when its time is unknown).
std::optional<std::string> prompt_time_label(std::optional<std::uint64_t> sent_seconds,
                                             std::int64_t now_seconds);

// "Turn 3 · 5 minutes ago\nFix the build"; without a time "Turn 3\nFix the build". A prompt
// without text reads "(message without text)".
std::string turn_mark_tooltip(std::size_t number, const std::optional<std::string>& time_label,
                              std::string_view text);

}  // namespace kestrov_ide::workspace::guides
