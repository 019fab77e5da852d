#pragma once

// The params and answers of the two lists the composer's mentions come from: the core's
// fuzzy file search and its skills. Answers are read leniently: an item that lacks what it
// needs is skipped, and reading never fails.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::protocol {

// A file or folder of the project that a prompt can mention.
struct FileMatch {
  std::string display_name;
  std::string relative_path;  // as the core gave it
  std::string absolute_path;
  bool folder = false;

  bool operator==(const FileMatch&) const = default;
};

// One skill of the project folder, as the local core lists it.
struct CoreSkill {
  std::string name;
  std::string description;
  std::string path;
  bool enabled = true;

  bool operator==(const CoreSkill&) const = default;
};

// fuzzyFileSearch: `query`, `roots` and `cancellationToken`, in this order.
kestrov_kernel::Json file_search_params(std::string_view query,
                                        const std::vector<std::string>& roots,
                                        std::string_view cancellation_token);
// One item of the answer's "files": none unless "root" and "path" are strings. The display
// name is "file_name" (or "fileName"), else the last part of the path; "match_type" (or
// "matchType") "directory" marks a folder.
std::optional<FileMatch> file_match_from_json(const kestrov_kernel::Json& item);
// The usable items of the answer's "files", in order.
std::vector<FileMatch> read_file_matches(const kestrov_kernel::Json& answer);

// skills/list: `cwds`.
kestrov_kernel::Json skills_list_params(const std::vector<std::string>& cwds);
// The skills of every entry of the answer's "data", sorted by name. A skill needs a
// non-empty name and path; a second skill of the same name is skipped. The description is
// the first of "/interface/shortDescription", "shortDescription" and "description" that is
// present, empty unless that one is a text.
std::vector<CoreSkill> parse_skills_list(const kestrov_kernel::Json& answer);

}  // namespace kestrov_ide_engine::protocol
