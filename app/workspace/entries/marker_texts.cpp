#include "app/workspace/entries/marker_texts.h"

#include <fmt/format.h>

#include <charconv>

#include "app/kit/format.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::timeline::MarkerKind;
using kestrov_kernel::tr;

// A whole decimal number with an optional sign and nothing else around it.
std::optional<std::int64_t> signed_number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string filled(std::string_view vi, std::string_view en, std::string_view value) {
  return fmt::format(fmt::runtime(tr(vi, en)), value);
}

}  // namespace

std::string compaction_summary_text(std::int64_t before, std::int64_t after) {
  std::string saved;
  if (after < before)
    saved = filled(" · Đã tiết kiệm {} token", " · Saved {} tokens",
                   kit::format_compact_number(before - after));
  return fmt::format(
      fmt::runtime(tr("Đã nén ngữ cảnh: {} → {} token{}", "Context compacted: {} → {} tokens{}")),
      kit::format_compact_number(before), kit::format_compact_number(after), saved);
}

std::string compaction_from_text(std::int64_t before) {
  return filled("Đã nén ngữ cảnh từ {} token", "Context compacted from {} tokens",
                kit::format_compact_number(before));
}

std::string compaction_saved_text(std::int64_t saved) {
  return filled("Đã nén ngữ cảnh · Đã tiết kiệm {} token", "Context compacted · Saved {} tokens",
                kit::format_compact_number(saved));
}

std::string compaction_text(const std::optional<CompactionCounts>& counts,
                            const std::optional<std::string>& text, bool in_session) {
  if (in_session && counts) {
    if (counts->after) return compaction_summary_text(counts->before, *counts->after);
    return compaction_from_text(counts->before);
  }
  if (in_session && text)
    if (const std::optional<std::int64_t> saved = signed_number(*text); saved && *saved >= 1)
      return compaction_saved_text(*saved);
  return std::string(tr("Đã nén hội thoại để giải phóng bộ nhớ ngữ cảnh",
                        "Compacted conversation to free up context"));
}

MarkerLine marker_line(MarkerKind kind, const std::optional<std::string>& text) {
  switch (kind) {
    case MarkerKind::ReviewExited:
      return {"circle-check", std::string(tr("Đã hoàn tất rà soát code", "Finished code review"))};
    case MarkerKind::Compacted:
      return {"refresh-cw", compaction_text(std::nullopt, text, false)};
    case MarkerKind::Slept:
      if (text) return {"pause", filled("Tạm chờ {}", "Paused for {}", *text)};
      return {"pause", std::string(tr("Tạm chờ…", "Paused…"))};
    case MarkerKind::HookPrompt:
      if (text) return {"info", fmt::format("Hook: {}", *text)};
      return {"info", std::string(tr("Đã chạy hook", "Hook ran"))};
    case MarkerKind::ReviewEntered:
      break;
  }
  // A review start, and any kind this build does not know.
  if (text) return {"search", filled("Đang rà soát code: {}", "Reviewing {}", *text)};
  return {"search", std::string(tr("Đang rà soát code…", "Reviewing code…"))};
}

}  // namespace kestrov_ide::workspace::entries
