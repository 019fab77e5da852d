#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/timeline/notice_detail.h"

// The rules by which notices fold: a core that retries many times shows one notice
// that changes, not one notice per attempt.
namespace kestrov_ide_engine::conversation {

// Notice levels.
inline constexpr std::uint8_t NOTICE_INFO = 0;
inline constexpr std::uint8_t NOTICE_WARNING = 1;
inline constexpr std::uint8_t NOTICE_ERROR = 2;

// A notice as the folding rules see it.
struct NoticeView {
  std::string_view text;
  const std::optional<timeline::NoticeDetail>& detail;
  std::uint8_t level;
};

// True when the detail says the engine retries, or when the text, with leading
// white space removed, starts with "reconnecting" in any ASCII letter case.
bool is_reconnecting_notice(std::string_view text,
                            const std::optional<timeline::NoticeDetail>& detail);

// The text trimmed, with every run of ASCII digits written as one "#" (a digit right
// after a "#" adds nothing), so that "attempt 2/5" and "attempt 3/5" look alike.
std::string notice_shape(std::string_view text);

// Whether `next` only repeats `last` and so takes its place instead of adding an entry.
bool notice_repeats(const NoticeView& last, bool last_resolved, const NoticeView& next);

}  // namespace kestrov_ide_engine::conversation
