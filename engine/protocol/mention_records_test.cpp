#include "engine/protocol/mention_records.h"

#include <gtest/gtest.h>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::protocol {
namespace {

using kestrov_kernel::Json;

TEST(MentionRecords, FileMatchesNeedARootAndAPath) {
  const std::pair<const char*, std::optional<FileMatch>> cases[] = {
      {R"({"root": "/p", "path": "src/main.rs", "file_name": "main.rs", "match_type": "file"})",
       FileMatch{"main.rs", "src/main.rs", "/p/src/main.rs", false}},
      {R"({"root": "/p", "path": "src/ui", "fileName": "ui", "matchType": "directory"})",
       FileMatch{"ui", "src/ui", "/p/src/ui", true}},
      // The snake-case member wins even when it is not usable.
      {R"({"root": "/p", "path": "a/b.txt", "file_name": 5, "fileName": "x"})",
       FileMatch{"b.txt", "a/b.txt", "/p/a/b.txt", false}},
      {R"({"root": "/p", "path": "README", "match_type": "Directory"})",
       FileMatch{"README", "README", "/p/README", false}},
      {R"({"root": "/p"})", std::nullopt},
      {R"({"root": 1, "path": "a"})", std::nullopt},
  };
  for (const auto& [item, expected] : cases)
    EXPECT_EQ(file_match_from_json(Json::parse(item)), expected) << item;

  EXPECT_EQ(read_file_matches(Json::parse(
                                  R"({"files": [{"root": "/p", "path": "x"}, {"path": "y"}, 3,
                              {"root": "/p", "path": "z"}]})"))
                .size(),
            2u);
  EXPECT_TRUE(read_file_matches(Json::parse(R"({"files": {}})")).empty());
  EXPECT_EQ(file_search_params("ma", {"/p"}, "composer-mention").dump(),
            R"({"query":"ma","roots":["/p"],"cancellationToken":"composer-mention"})");
}

TEST(MentionRecords, SkillsAreReadOncePerNameAndSorted) {
  auto skills = parse_skills_list(Json::parse(R"({"data": [
      {"skills": [
        {"name": "review", "path": "/s/review", "interface": {"shortDescription": "Short"},
         "description": "Long"},
        {"name": "deploy", "path": "/s/deploy", "shortDescription": null, "description": "D",
         "enabled": false},
        {"name": "nopath", "description": "skipped"},
        {"name": "", "path": "/s/empty"},
        "not a skill"
      ]},
      {"skills": [
        {"name": "review", "path": "/other/review", "description": "second"},
        {"name": "audit", "path": "/s/audit", "description": "Checks"}
      ]},
      {"errors": [{"message": "bad skill"}]}
  ]})"));
  EXPECT_EQ(skills, (std::vector<CoreSkill>{{"audit", "Checks", "/s/audit", true},
                                            {"deploy", "", "/s/deploy", false},
                                            {"review", "Short", "/s/review", true}}));
  EXPECT_TRUE(parse_skills_list(Json::parse(R"({"data": 1})")).empty());
  EXPECT_EQ(skills_list_params({"/p"}).dump(), R"({"cwds":["/p"]})");
}

}  // namespace
}  // namespace kestrov_ide_engine::protocol
