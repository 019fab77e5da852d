#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/workspace/desk/mentions/mention_candidates.h"

namespace kestrov_ide::workspace::desk {

// What the composer shows the mention popup from, on each frame.
struct MentionInputs {
  std::string_view composer_text;
  std::optional<std::string> root;  // the open project folder
  bool core_active = false;         // the session talks to the local core, not a remote one
  bool core_signed_in = false;      // the local core runs and is signed in
};

// The loads an update asks for; the caller starts them and hands their results back.
struct MentionLoads {
  struct FileSearch {
    std::uint64_t generation = 0;
    std::string query;
    std::string root;
    bool operator==(const FileSearch&) const = default;
  };
  struct FolderListing {
    std::uint64_t generation = 0;
    std::string root;
    bool operator==(const FolderListing&) const = default;
  };

  std::optional<FileSearch> search;
  std::optional<FolderListing> listing;
  std::optional<std::string> skills_root;  // load the skills of this folder

  bool operator==(const MentionLoads&) const = default;
};

// The mention popup's state, kept on the UI thread. Each new query raises the generation, so
// a search or listing that answers an older query is dropped when it arrives.
class MentionState {
 public:
  // At most this many search results are kept.
  static constexpr std::size_t MAX_FILE_HITS = 12;

  // Follows the composer text: opens, changes or closes the query and says what to load.
  MentionLoads update(const MentionInputs& inputs);

  bool is_current(std::uint64_t generation) const { return generation == generation_; }
  // The core's search answer for `query`; a failed search gives an empty list. False
  // (and nothing kept) when the generation moved on.
  bool apply_file_hits(std::uint64_t generation, std::string query,
                       std::vector<FileCandidate> hits);
  // The folder listing for the bare "@"; false when the generation moved on.
  bool apply_folder_listing(std::uint64_t generation, std::vector<FileCandidate> entries);
  // The core's skills for the folder; after a failed load the old list simply stays.
  void apply_skills(std::vector<SkillEntry> skills) { skills_ = std::move(skills); }

  // The popup's rows; empty while it is closed (no query, not the core, or dismissed at
  // this very text). Files show only when they answer the current query.
  std::vector<MentionCandidate> candidates(std::string_view composer_text, bool core_active) const;

  // Moves the highlight by `step` rows, wrapping around; false without rows.
  bool move_selection(int step, std::size_t row_count);
  // The highlighted row, held within the rows; none without rows.
  std::optional<std::size_t> selected_row(std::size_t row_count) const;
  // The pointer over row `row` highlights it; false when it already was.
  bool select_row(std::size_t row);
  // Closes the popup until the composer text changes; false without rows.
  bool dismiss(std::string_view composer_text, std::size_t row_count);
  // After a pick rewrote the composer text.
  void close_query();

  const std::optional<std::string>& query() const { return query_; }
  bool searching() const { return searching_; }
  const std::string& files_query() const { return files_query_; }
  const std::vector<FileCandidate>& files() const { return files_; }
  const std::vector<SkillEntry>& skills() const { return skills_; }

 private:
  std::optional<std::string> query_;
  std::optional<std::string> dismissed_text_;
  std::vector<FileCandidate> files_;
  std::string files_query_;
  std::vector<SkillEntry> skills_;
  std::optional<std::string> skills_root_;
  std::size_t selected_ = 0;
  std::uint64_t generation_ = 0;
  bool searching_ = false;
};

}  // namespace kestrov_ide::workspace::desk
