#include "engine/protocol/mention_records.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::protocol {

namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;

// The member `key`, else `other`; nullptr when both are absent.
const Json* either_member(const Json& object, std::string_view key, std::string_view other) {
  if (const Json* value = member_of(object, key)) return value;
  return member_of(object, other);
}

std::string skill_description(const Json& skill) {
  const Json* found = nullptr;
  if (const Json* interface = member_of(skill, "interface"))
    found = member_of(*interface, "shortDescription");
  if (!found) found = either_member(skill, "shortDescription", "description");
  if (!found || !found->is_string()) return {};
  return found->get<std::string>();
}

}  // namespace

Json file_search_params(std::string_view query, const std::vector<std::string>& roots,
                        std::string_view cancellation_token) {
  return Json{{"query", std::string(query)},
              {"roots", roots},
              {"cancellationToken", std::string(cancellation_token)}};
}

std::optional<FileMatch> file_match_from_json(const Json& item) {
  const std::string* root = string_member(item, "root");
  const std::string* path = string_member(item, "path");
  if (!root || !path) return std::nullopt;
  FileMatch match;
  const Json* name = either_member(item, "file_name", "fileName");
  if (name && name->is_string()) {
    match.display_name = name->get<std::string>();
  } else {
    const std::size_t slash = path->rfind('/');
    match.display_name = slash == std::string::npos ? *path : path->substr(slash + 1);
  }
  const Json* type = either_member(item, "match_type", "matchType");
  match.folder = type && type->is_string() && type->get<std::string>() == "directory";
  match.relative_path = *path;
  match.absolute_path = (std::filesystem::path(*root) / *path).string();
  return match;
}

std::vector<FileMatch> read_file_matches(const Json& answer) {
  std::vector<FileMatch> matches;
  const Json* files = member_of(answer, "files");
  if (!files || !files->is_array()) return matches;
  for (const Json& item : *files) {
    if (auto match = file_match_from_json(item)) matches.push_back(std::move(*match));
  }
  return matches;
}

Json skills_list_params(const std::vector<std::string>& cwds) {
  return Json{{"cwds", cwds}};
}

std::vector<CoreSkill> parse_skills_list(const Json& answer) {
  std::vector<CoreSkill> skills;
  std::set<std::string, std::less<>> names;
  const Json* data = member_of(answer, "data");
  if (!data || !data->is_array()) return skills;
  for (const Json& entry : *data) {
    const Json* list = member_of(entry, "skills");
    if (!list || !list->is_array()) continue;
    for (const Json& skill : *list) {
      auto name = kestrov_kernel::non_empty_string_member(skill, "name");
      auto path = kestrov_kernel::non_empty_string_member(skill, "path");
      if (!name || !path || !names.insert(*name).second) continue;
      const Json* enabled = member_of(skill, "enabled");
      skills.push_back(CoreSkill{
          .name = std::move(*name),
          .description = skill_description(skill),
          .path = std::move(*path),
          .enabled = !(enabled && enabled->is_boolean()) || enabled->get<bool>(),
      });
    }
  }
  std::stable_sort(skills.begin(), skills.end(),
                   [](const CoreSkill& a, const CoreSkill& b) { return a.name < b.name; });
  return skills;
}

}  // namespace kestrov_ide_engine::protocol
