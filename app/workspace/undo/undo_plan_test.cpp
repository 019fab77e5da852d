#include "app/workspace/undo/undo_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace {
namespace undo_plan_test {

namespace fs = std::filesystem;
using kestrov_ide_engine::protocol::PatchChangeKind;

PatchChangeKind add() {
  return {PatchChangeKind::Add{}};
}
PatchChangeKind del() {
  return {PatchChangeKind::Delete{}};
}
PatchChangeKind update(std::optional<std::string> move = std::nullopt) {
  return {PatchChangeKind::Update{std::move(move)}};
}

const std::string EDIT_TWO = "@@ -1,3 +1,3 @@\n one\n-two\n+TWO\n three\n";
const std::string EDIT_THREE = "@@ -1,3 +1,3 @@\n one\n TWO\n-three\n+THREE\n";

// The files as they are before planning; none = no file.
using Files = std::map<std::string, std::optional<std::string>>;

// What the plan should be: the paths and texts in order, or the error.
struct Expected {
  std::vector<std::pair<std::string, std::optional<std::string>>> files;
  std::optional<UndoError> error;
};

UndoError changed(const fs::path& path) {
  return UndoError{UndoError::ChangedAfterEdit{path}};
}

TEST(AgentChangesDiffText, PlansFromTheFilesOnDisk) {
  struct Case {
    std::string name;
    Files disk;
    std::vector<AgentFileChange> changes;  // newest first; paths inside the project
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"an edit is taken back",
       {{"a.txt", "one\nTWO\nthree\n"}},
       {{{"i1", 0}, "a.txt", update(), EDIT_TWO}},
       {{{"a.txt", "one\ntwo\nthree\n"}}, {}}},
      {"a created file is deleted",
       {{"new.txt", "hello\n"}},
       {{{"i1", 0}, "new.txt", add(), "hello\n"}},
       {{{"new.txt", std::nullopt}}, {}}},
      {"a deleted file is written back",
       {},
       {{{"i1", 0}, "gone.txt", del(), "bye\n"}},
       {{{"gone.txt", "bye\n"}}, {}}},
      {"two edits of one file are taken back newest first",
       {{"a.txt", "one\nTWO\nTHREE\n"}},
       {{{"i2", 0}, "a.txt", update(), EDIT_THREE}, {{"i1", 0}, "a.txt", update(), EDIT_TWO}},
       {{{"a.txt", "one\ntwo\nthree\n"}}, {}}},
      {"a file created and then edited is deleted",
       {{"n.txt", "hello\nworld\n"}},
       {{{"i2", 0}, "n.txt", update(), "@@ -1 +1,2 @@\n hello\n+world\n"},
        {{"i1", 0}, "n.txt", add(), "hello\n"}},
       {{{"n.txt", std::nullopt}}, {}}},
      {"a file deleted and created again by the agent gets its first text",
       {{"r.txt", "new\n"}},
       {{{"i2", 0}, "r.txt", add(), "new\n"}, {{"i1", 0}, "r.txt", del(), "old\n"}},
       {{{"r.txt", "old\n"}}, {}}},
      {"files keep the order they first appear in",
       {{"b.txt", "B\n"}, {"a.txt", "one\nTWO\nthree\n"}},
       {{{"i2", 0}, "b.txt", add(), "B\n"}, {{"i1", 1}, "a.txt", update(), EDIT_TWO}},
       {{{"b.txt", std::nullopt}, {"a.txt", "one\ntwo\nthree\n"}}, {}}},
      {"trailing line feeds added since do not count for a created file",
       {{"new.txt", "hello\n\n\n"}},
       {{{"i1", 0}, "new.txt", add(), "hello"}},
       {{{"new.txt", std::nullopt}}, {}}},
      {"a final line feed added since does not count for an edit",
       {{"a.txt", "one\nTWO\n"}},
       {{{"i1", 0},
         "a.txt",
         update(),
         "@@ -1,2 +1,2 @@\n one\n-two\n+TWO\n\\ No newline at end of file\n"}},
       {{{"a.txt", "one\ntwo\n"}}, {}}},
      {"an edit made over the agent's is refused",
       {{"a.txt", "one\nmine\nthree\n"}},
       {{{"i1", 0}, "a.txt", update(), EDIT_TWO}},
       {{}, changed("a.txt")}},
      {"a created file edited since is refused",
       {{"new.txt", "hello, edited\n"}},
       {{{"i1", 0}, "new.txt", add(), "hello\n"}},
       {{}, changed("new.txt")}},
      {"a created file removed since is refused",
       {},
       {{{"i1", 0}, "new.txt", add(), "hello\n"}},
       {{}, changed("new.txt")}},
      {"a deleted file that exists again is refused",
       {{"gone.txt", "back\n"}},
       {{{"i1", 0}, "gone.txt", del(), "bye\n"}},
       {{}, changed("gone.txt")}},
      {"an edited file removed since is refused",
       {},
       {{{"i1", 0}, "a.txt", update(), EDIT_TWO}},
       {{}, changed("a.txt")}},
      {"a moved file is refused",
       {{"a.txt", "one\nTWO\nthree\n"}},
       {{{"i1", 0}, "a.txt", update("b.txt"), EDIT_TWO}},
       {{}, UndoError{UndoError::Renamed{"a.txt"}}}},
      {"one refused change refuses the whole undo",
       {{"ok.txt", "x\n"}, {"a.txt", "edited\n"}},
       {{{"i2", 0}, "ok.txt", add(), "x\n"}, {{"i1", 0}, "a.txt", update(), EDIT_TWO}},
       {{}, changed("a.txt")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kestrov_kernel::TempDir dir;
    for (const auto& [name, text] : c.disk) std::ofstream(dir.path() / name) << *text;
    auto plan = agent_changes_diff_text(c.changes, dir.path());
    if (c.expected.error) {
      ASSERT_FALSE(plan);
      UndoError want = *c.expected.error;
      std::visit([&](auto& e) { e.path = dir.path() / e.path; }, want.value);
      EXPECT_EQ(plan.error(), want);
      continue;
    }
    ASSERT_TRUE(plan) << plan.error().value.index();
    std::vector<FileSnapshot> want;
    for (const auto& [name, text] : c.expected.files)
      want.push_back(FileSnapshot{dir.path() / name, text});
    EXPECT_EQ(plan->files, want);
  }
}

TEST(AgentChangesDiffText, AFileThatCannotBeReadFailsWithTheSystemsReason) {
  kestrov_kernel::TempDir dir;
  fs::create_directory(dir.path() / "a.txt");
  auto plan = agent_changes_diff_text({{{"i1", 0}, "a.txt", update(), EDIT_TWO}}, dir.path());
  ASSERT_FALSE(plan);
  const auto* failed = std::get_if<UndoError::Failed>(&plan.error().value);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->path, dir.path() / "a.txt");
  EXPECT_EQ(failed->message, (dir.path() / "a.txt").string() + ": Is a directory");
}

TEST(AgentChangesDiffText, AbsolutePathsStayAndUnreadableDiffsFail) {
  kestrov_kernel::TempDir dir;
  fs::path file = dir.path() / "a.txt";
  std::ofstream(file) << "one\nTWO\nthree\n";
  auto plan =
      agent_changes_diff_text({{{"i1", 0}, file.string(), update(), EDIT_TWO}}, "/elsewhere");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->files, (std::vector<FileSnapshot>{{file, "one\ntwo\nthree\n"}}));

  auto garbled =
      agent_changes_diff_text({{{"i1", 0}, file.string(), update(), "not a diff"}}, std::nullopt);
  ASSERT_FALSE(garbled);
  EXPECT_TRUE(std::holds_alternative<UndoError::Failed>(garbled.error().value));
}

}  // namespace undo_plan_test
}  // namespace kestrov_ide::workspace
