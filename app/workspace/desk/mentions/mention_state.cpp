#include "app/workspace/desk/mentions/mention_state.h"

#include <algorithm>

#include "app/workspace/desk/mentions/mention_query.h"

namespace kestrov_ide::workspace::desk {

MentionLoads MentionState::update(const MentionInputs& inputs) {
  MentionLoads loads;
  std::optional<MentionQuery> found;
  if (inputs.core_active) {
    found = find_mention_query(inputs.composer_text);
    if (dismissed_text_ && *dismissed_text_ == inputs.composer_text) found.reset();

    // The slash popup lists skills too, so a "/" asks for them as well.
    const bool wants_skills = found || inputs.composer_text.starts_with('/');
    if (inputs.root && inputs.root != skills_root_ && wants_skills && inputs.core_signed_in) {
      skills_root_ = inputs.root;
      loads.skills_root = inputs.root;
    }
  }

  if (!found) {
    if (query_) {
      query_.reset();
      files_.clear();
      files_query_.clear();
    }
    return loads;
  }
  if (query_ == found->query) return loads;

  query_ = found->query;
  selected_ = 0;
  ++generation_;
  files_.clear();
  if (!inputs.root) {
    files_query_ = found->query;
    searching_ = false;
  } else if (found->query.empty()) {
    files_query_.clear();
    searching_ = false;
    loads.listing = MentionLoads::FolderListing{generation_, *inputs.root};
  } else {
    searching_ = true;
    loads.search = MentionLoads::FileSearch{generation_, found->query, *inputs.root};
  }
  return loads;
}

bool MentionState::apply_file_hits(std::uint64_t generation, std::string query,
                                   std::vector<FileCandidate> hits) {
  if (!is_current(generation)) return false;
  searching_ = false;
  if (hits.size() > MAX_FILE_HITS) hits.resize(MAX_FILE_HITS);
  files_ = std::move(hits);
  files_query_ = std::move(query);
  return true;
}

bool MentionState::apply_folder_listing(std::uint64_t generation,
                                        std::vector<FileCandidate> entries) {
  if (!is_current(generation)) return false;
  files_ = std::move(entries);
  return true;
}

std::vector<MentionCandidate> MentionState::candidates(std::string_view composer_text,
                                                       bool core_active) const {
  if (!query_ || !core_active) return {};
  if (dismissed_text_ && *dismissed_text_ == composer_text) return {};
  // A list loaded for an older query is never shown.
  static const std::vector<FileCandidate> NO_FILES;
  return mention_rows(*query_, files_query_ == *query_ ? files_ : NO_FILES, skills_);
}

bool MentionState::move_selection(int step, std::size_t row_count) {
  if (row_count == 0) return false;
  const auto rows = static_cast<long long>(row_count);
  const long long from = static_cast<long long>(std::min(selected_, row_count - 1));
  selected_ = static_cast<std::size_t>(((from + step) % rows + rows) % rows);
  return true;
}

std::optional<std::size_t> MentionState::selected_row(std::size_t row_count) const {
  if (row_count == 0) return std::nullopt;
  return std::min(selected_, row_count - 1);
}

bool MentionState::select_row(std::size_t row) {
  if (selected_ == row) return false;
  selected_ = row;
  return true;
}

bool MentionState::dismiss(std::string_view composer_text, std::size_t row_count) {
  if (row_count == 0) return false;
  dismissed_text_ = std::string(composer_text);
  return true;
}

void MentionState::close_query() {
  query_.reset();
  selected_ = 0;
}

}  // namespace kestrov_ide::workspace::desk
