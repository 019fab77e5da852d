#include "app/workspace/undo/file_snapshots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace {
namespace file_snapshots_test {

namespace fs = std::filesystem;

std::optional<std::string> text_of(const fs::path& path) {
  if (!fs::exists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void put(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Every path under the folder, so a stray file or folder shows.
std::vector<std::string> tree(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(fs::relative(entry.path(), folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

// A path nothing can be written to or deleted at: a folder with a file in it.
fs::path blocked_path(const fs::path& folder) {
  fs::path blocked = folder / "blocked";
  fs::create_directory(blocked);
  put(blocked / "inside", "x");
  return blocked;
}

TEST(FileSnapshots, CaptureAndRestoreBringBackFilesAndAbsences) {
  kestrov_kernel::TempDir dir;
  const fs::path kept = dir.path() / "kept.txt";
  const fs::path absent = dir.path() / "absent.txt";
  const fs::path binary = dir.path() / "data.bin";
  put(kept, "before\n");
  put(binary, std::string("\0\xff\n", 3));
  auto snapshots = capture_file_snapshots({kept, absent, binary});
  ASSERT_TRUE(snapshots);
  EXPECT_EQ((*snapshots)[1], (FileSnapshot{absent, std::nullopt}));

  put(kept, "after\n");
  put(absent, "created\n");
  fs::remove(binary);
  ASSERT_TRUE(restore_file_snapshots(*snapshots));
  EXPECT_EQ(text_of(kept), "before\n");
  EXPECT_EQ(text_of(absent), std::nullopt);
  EXPECT_EQ(text_of(binary), std::string("\0\xff\n", 3));
}

TEST(FileSnapshots, RestoreMakesFoldersAndCountsAMissingFileAsDeleted) {
  kestrov_kernel::TempDir dir;
  ASSERT_TRUE(restore_file_snapshots({
      {dir.path() / "gone.txt", std::nullopt},
      {dir.path() / "src" / "deep" / "new.rs", "fn main() {}\n"},
  }));
  EXPECT_EQ(text_of(dir.path() / "src" / "deep" / "new.rs"), "fn main() {}\n");
  EXPECT_EQ(tree(dir.path()), (std::vector<std::string>{"src", "src/deep", "src/deep/new.rs"}));
  EXPECT_TRUE(restore_file_snapshots({}));
}

TEST(FileSnapshots, ACaptureOfAnUnreadableFileFails) {
  kestrov_kernel::TempDir dir;
  fs::path blocked = blocked_path(dir.path());
  auto snapshots = capture_file_snapshots({blocked});
  ASSERT_FALSE(snapshots);
  EXPECT_EQ(snapshots.error().text, blocked.string() + ": Is a directory");
}

// A restore that fails part-way, in its writes or its deletions, puts back the files it had
// already changed and removes the folders it made.
TEST(FileSnapshots, AFailedRestoreLeavesEveryFileAsItWas) {
  for (bool blocked_is_deletion : {false, true}) {
    SCOPED_TRACE(blocked_is_deletion ? "fails deleting" : "fails writing");
    kestrov_kernel::TempDir dir;
    const fs::path edited = dir.path() / "edited.txt";
    const fs::path removed = dir.path() / "removed.txt";
    put(edited, "agent's\n");
    put(removed, "agent's\n");
    // A deleted file put back gets its permission bits again.
    fs::permissions(removed, fs::perms::owner_all | fs::perms::group_read);
    const fs::path blocked = blocked_path(dir.path());
    const std::vector<std::string> before = tree(dir.path());

    std::vector<FileSnapshot> snapshots = {
        {edited, "mine\n"},
        {dir.path() / "new" / "folder" / "f.txt", "mine\n"},
        {removed, std::nullopt},
        {blocked, blocked_is_deletion ? std::nullopt : std::optional<std::string>("x")},
    };
    auto restored = restore_file_snapshots(snapshots);
    ASSERT_FALSE(restored);
    EXPECT_NE(restored.error().text.find(blocked.string()), std::string::npos)
        << restored.error().text;
    EXPECT_EQ(text_of(edited), "agent's\n");
    EXPECT_EQ(text_of(removed), "agent's\n");
    EXPECT_EQ(fs::status(removed).permissions(), fs::perms::owner_all | fs::perms::group_read);
    EXPECT_EQ(tree(dir.path()), before);
  }
}

TEST(FileSnapshots, WritesInOrderStopAtTheFirstFailureAndUndoTheEarlierOnes) {
  kestrov_kernel::TempDir dir;
  const fs::path first = dir.path() / "first.txt";
  const fs::path last = dir.path() / "last.txt";
  put(first, "1\n");
  put(last, "3\n");
  const fs::path blocked = blocked_path(dir.path());
  auto written = write_files_in_order({{first, std::nullopt}, {blocked, "2\n"}, {last, "new\n"}});
  ASSERT_FALSE(written);
  EXPECT_EQ(text_of(first), "1\n");
  EXPECT_EQ(text_of(last), "3\n");
}

}  // namespace file_snapshots_test
}  // namespace kestrov_ide::workspace
