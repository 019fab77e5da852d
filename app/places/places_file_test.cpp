#include "app/places/places_file.h"

#include <gtest/gtest.h>

#include "kernel/fs.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide::places {
namespace {

using kestrov_kernel::ScopedEnv;
using kestrov_kernel::TempDir;

PlacesState full_state() {
  PlacesState s;
  s.links = {
      {"s1", "p1", "/repo", "/repo/.worktrees/fix", "fix", "main", LinkKind::Started, "Fix it", 10},
      {"s2", "s1", "/repo", "/repo", std::nullopt, std::nullopt, LinkKind::Moved, std::nullopt, 11},
      {"s3", "s1", "/répo", "/répo/wt", "side-b", std::nullopt, LinkKind::Side, "Side", -1},
  };
  s.proposals = {
      {"pr1", "s1", "Add tests", "Write tests for x", "x is untested", ProposalState::Open,
       std::nullopt, 20},
      {"pr2", "s1", "t", "p", "r", ProposalState::Starting, std::nullopt, 21},
      {"pr3", "s1", "t", "p", "r", ProposalState::Started, "s3", 22},
      {"pr4", "s1", "t", "p", "r", ProposalState::Here, "s1", 23},
      {"pr5", "s1", "t", "p", "r", ProposalState::Dismissed, std::nullopt, 24},
  };
  s.notes = {{"s3", "s1", "Done", "All green.\nTwo files.", false, 1500, 30},
             {"s4", "s1", "Failed", "", true, 0, 31}};
  s.finished = {"s3", "s1", "S0"};
  return s;
}

TEST(PlacesFile, WritesTwoSpaceJsonInTheFixedOrderWithNullForAbsentValues) {
  PlacesState s;
  s.links = {{"s2", "s1", "/repo", "/repo/wt", std::nullopt, std::nullopt, LinkKind::Side,
              std::nullopt, 5}};
  s.finished.insert("b");
  s.finished.insert("a");
  s.finished.insert("b");
  EXPECT_EQ(places_to_json(s).value(), R"({
  "links": [
    {
      "session": "s2",
      "parent": "s1",
      "root": "/repo",
      "folder": "/repo/wt",
      "branch": null,
      "base": null,
      "kind": "side",
      "title": null,
      "created": 5
    }
  ],
  "proposals": [],
  "notes": [],
  "finished": [
    "a",
    "b"
  ]
})");
}

TEST(PlacesFile, ReadsBackEverythingItWrites) {
  PlacesState s = full_state();
  auto text = places_to_json(s);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(places_from_json(*text), s);
  EXPECT_EQ(places_from_json(places_to_json(PlacesState{}).value()), PlacesState{});
}

TEST(PlacesFile, ReaderIgnoresUnknownMembersAndFillsOptionalOnes) {
  auto state = places_from_json(R"({
    "version": 3,
    "links": [{"session": "s", "root": "/r", "folder": "/r", "kind": "moved", "color": "red"}],
    "proposals": [{"id": "p", "session": "s", "state": "here"}],
    "notes": [{"child": "c", "parent": "s", "extra": {"deep": [1]}}]
  })");
  ASSERT_TRUE(state.has_value()) << state.error().text;
  EXPECT_EQ(state->links.at(0), (Link{"s", "", "/r", "/r", std::nullopt, std::nullopt,
                                      LinkKind::Moved, std::nullopt, 0}));
  EXPECT_EQ(state->proposals.at(0),
            (Proposal{"p", "s", "", "", "", ProposalState::Here, std::nullopt, 0}));
  EXPECT_EQ(state->notes.at(0), (ChildNote{"c", "s", "", "", false, 0, 0}));
  EXPECT_TRUE(state->finished.empty());
}

TEST(PlacesFile, ABrokenFileIsAnErrorThatNamesTheProblem) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not JSON"},
      {R"({"links": []} trailing)", "not JSON"},
      {"[]", "not an object"},
      {R"({"links": {}})", "\"links\" is not a list"},
      {R"({"links": [{"root": "/r", "folder": "/r", "kind": "side"}]})",
       "link 1 has no \"session\""},
      {R"({"links": [{"session": "s", "root": "/r", "folder": "/r", "kind": "gone"}]})",
       "link 1 has the unknown \"kind\" value \"gone\""},
      {R"({"links": [{"session": "s", "root": "/r", "folder": 1, "kind": "side"}]})",
       "link 1 has a \"folder\" that is not a string"},
      {R"({"links": [{"session": "s", "root": "/r", "folder": "/r", "kind": "side", "created": 1.5}]})",
       "link 1 has a \"created\" that is not a whole number"},
      {R"({"proposals": [{"id": "p", "session": "s", "state": "open", "child": 3}]})",
       "proposal 1 has a \"child\" that is not a string or null"},
      {R"({"proposals": [{"id": "p", "session": "s"}]})", "proposal 1 has no \"state\""},
      {R"({"notes": [{"child": "c", "parent": "s"}, {"child": "c", "parent": "s", "failed": "no"}]})",
       "note 2 has a \"failed\" that is not true or false"},
      {R"({"notes": ["c"]})", "note 1 is not an object"},
      {R"({"finished": ["a", 1]})", "finished id 2 is not a string"},
  };
  for (const Case& c : cases) {
    auto state = places_from_json(c.text);
    ASSERT_FALSE(state.has_value()) << c.text;
    EXPECT_NE(state.error().text.find(c.error), std::string::npos) << state.error().text;
  }
}

class PlacesFileOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir_.path() / "ide" / "places.json"; }

  TempDir dir_;
  ScopedEnv env_{{"KESTROV_HOME", dir_.path().c_str()}};
};

TEST_F(PlacesFileOnDisk, SavesAndLoadsThroughTheDataFolder) {
  EXPECT_EQ(load_places(), PlacesState{});
  ASSERT_TRUE(save_places(full_state()).has_value());
  EXPECT_EQ(load_places(), full_state());
  EXPECT_EQ(kestrov_kernel::read_file(file()).value(), places_to_json(full_state()).value());
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "ide" / "places.json.tmp"));
}

TEST_F(PlacesFileOnDisk, AFailedWriteLeavesThePreviousFileWhole) {
  ASSERT_TRUE(save_places(full_state()).has_value());
  const std::string before = kestrov_kernel::read_file(file()).value();

  PlacesState bad = full_state();
  bad.links.push_back({"s9", "s1", "/repo", "/repo/\xff\xfe", std::nullopt, std::nullopt,
                       LinkKind::Side, std::nullopt, 1});
  auto result = save_places(bad);
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error().text, "path contains invalid UTF-8 characters");
  EXPECT_EQ(kestrov_kernel::read_file(file()).value(), before);

  // The write itself fails (its temporary name is taken by a folder).
  std::filesystem::create_directory(dir_.path() / "ide" / "places.json.tmp");
  PlacesState smaller;
  smaller.finished = {"x"};
  ASSERT_FALSE(save_places(smaller).has_value());
  EXPECT_EQ(kestrov_kernel::read_file(file()).value(), before);
  EXPECT_EQ(load_places(), full_state());
}

TEST_F(PlacesFileOnDisk, ABrokenFileLoadsAsAnErrorAndIsKept) {
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(file(), "{\"links\": [").has_value());
  auto loaded = load_places();
  ASSERT_FALSE(loaded.has_value());
  EXPECT_NE(loaded.error().text.find("places.json"), std::string::npos);
  EXPECT_EQ(kestrov_kernel::read_file(file()).value(), "{\"links\": [");
}

// Names in the data folder that start with `prefix`.
std::vector<std::string> names_starting(const std::filesystem::path& folder,
                                        std::string_view prefix) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix))
      names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(PlacesFileOnDisk, TheFirstSaveKeepsABrokenFileAsideOnce) {
  const std::string broken = "{\"links\": [{\"session\": \"s1\"";
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(file(), broken).has_value());
  ASSERT_FALSE(load_places().has_value());

  ASSERT_TRUE(save_places(full_state()).has_value());
  EXPECT_EQ(load_places(), full_state());
  auto kept = names_starting(file().parent_path(), "places.json.unreadable-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kestrov_kernel::read_file(file().parent_path() / kept[0]).value(), broken);

  // The file now reads; later saves keep nothing more.
  PlacesState smaller;
  smaller.finished = {"x"};
  ASSERT_TRUE(save_places(smaller).has_value());
  EXPECT_EQ(names_starting(file().parent_path(), "places.json.unreadable-").size(), 1u);
}

TEST_F(PlacesFileOnDisk, AFileThatReadsIsReplacedWithoutACopy) {
  ASSERT_TRUE(save_places(full_state()).has_value());
  ASSERT_TRUE(load_places().has_value());
  ASSERT_TRUE(save_places(PlacesState{}).has_value());
  EXPECT_TRUE(names_starting(file().parent_path(), "places.json.unreadable-").empty());
}

TEST_F(PlacesFileOnDisk, WithoutADataFolderNothingIsWrittenOrRead) {
  ScopedEnv none({{"KESTROV_HOME", nullptr}, {"HOME", nullptr}, {"USERPROFILE", nullptr}});
  EXPECT_TRUE(save_places(full_state()).has_value());
  EXPECT_EQ(load_places(), PlacesState{});
}

}  // namespace
}  // namespace kestrov_ide::places
