#pragma once

#include <cstddef>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/protocol/mention_records.h"

namespace kestrov_ide::workspace::desk {

// A file or folder of the project, as the core's search or the folder listing gives it.
using FileCandidate = kestrov_ide_engine::protocol::FileMatch;
// A skill of the project folder, as the core lists it.
using SkillEntry = kestrov_ide_engine::protocol::CoreSkill;

// One row of the mention popup.
struct MentionCandidate {
  std::variant<FileCandidate, SkillEntry> value;

  bool operator==(const MentionCandidate&) const = default;
};

// The popup never grows past a dozen rows: with a query 6 files and 3 skills, for the bare
// "@" (which lists the folder) 7 files and 2 skills.
inline constexpr std::size_t MENTION_FILE_ROWS = 6;
inline constexpr std::size_t MENTION_FILE_ROWS_BARE = 7;
inline constexpr std::size_t MENTION_SKILL_ROWS = 3;
inline constexpr std::size_t MENTION_SKILL_ROWS_BARE = 2;

// Every white-space separated word of `query`, lower-cased, occurs in the lower-cased
// `text`; an empty query matches everything.
bool matches_query_words(std::string_view text, std::string_view query);

// The rows for `query`: the first files, then the enabled skills whose name or description
// matches it.
std::vector<MentionCandidate> mention_rows(std::string_view query,
                                           const std::vector<FileCandidate>& files,
                                           const std::vector<SkillEntry>& skills);

}  // namespace kestrov_ide::workspace::desk
