#include "app/workspace/desk/mentions/mention_candidates.h"

#include <algorithm>
#include <string>

#include "kernel/text.h"
#include "runtime/unicode_lower.h"

namespace kestrov_ide::workspace::desk {

namespace {

// The white-space separated words of `text`.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  std::size_t word_start = std::string_view::npos;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const bool blank =
        kestrov_kernel::is_unicode_whitespace(kestrov_kernel::decode_utf8(text, pos));
    if (blank && word_start != std::string_view::npos) {
      words.push_back(text.substr(word_start, start - word_start));
      word_start = std::string_view::npos;
    } else if (!blank && word_start == std::string_view::npos) {
      word_start = start;
    }
  }
  if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
  return words;
}

}  // namespace

bool matches_query_words(std::string_view text, std::string_view query) {
  const std::string haystack = kestrov_runtime::unicode_lower(text);
  const std::string needles = kestrov_runtime::unicode_lower(query);
  return std::ranges::all_of(words_of(needles), [&](std::string_view word) {
    return haystack.find(word) != std::string::npos;
  });
}

std::vector<MentionCandidate> mention_rows(std::string_view query,
                                           const std::vector<FileCandidate>& files,
                                           const std::vector<SkillEntry>& skills) {
  const bool bare = query.empty();
  const std::size_t file_rows = bare ? MENTION_FILE_ROWS_BARE : MENTION_FILE_ROWS;
  const std::size_t skill_rows = bare ? MENTION_SKILL_ROWS_BARE : MENTION_SKILL_ROWS;
  std::vector<MentionCandidate> rows;
  for (std::size_t i = 0; i < files.size() && i < file_rows; ++i) rows.push_back({files[i]});
  std::size_t skills_taken = 0;
  for (const SkillEntry& skill : skills) {
    if (skills_taken == skill_rows) break;
    if (!skill.enabled) continue;
    if (!matches_query_words(skill.name, query) && !matches_query_words(skill.description, query))
      continue;
    rows.push_back({skill});
    ++skills_taken;
  }
  return rows;
}

}  // namespace kestrov_ide::workspace::desk
