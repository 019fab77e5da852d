#include "kernel/fs.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "kernel/testing_dir.h"
#include "kernel/testing_small_fs.h"

namespace kestrov_kernel {
namespace {

TEST(AtomicWrite, CreatesFoldersReplacesTheTargetAndLeavesNoTemporary) {
  TempDir dir;
  auto target = dir.path() / "a" / "b" / "state.json";
  ASSERT_TRUE(write_file_atomic(target, "one").has_value());
  ASSERT_TRUE(write_file_atomic(target, "two").has_value());
  EXPECT_EQ(read_file(target).value(), "two");
  EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
}

TEST(AtomicWrite, HonoursTheModeOfNewFiles) {
  TempDir dir;
  auto target = dir.path() / "network.json";
  ASSERT_TRUE(write_file_atomic(target, "{}", {.mode = 0600}).has_value());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicWrite, ReportsAFailureAndKeepsTheOldFile) {
  TempDir dir;
  auto target = dir.path() / "state.json";
  ASSERT_TRUE(write_file_atomic(target, "old").has_value());
  // The temporary file cannot be made: its path is a folder.
  std::filesystem::create_directory(dir.path() / "blocked.tmp");
  auto result = write_file_atomic(target, "new", {.temp_path = dir.path() / "blocked.tmp"});
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().text.find("blocked.tmp"), std::string::npos);
  EXPECT_EQ(read_file(target).value(), "old");
}

TEST(AtomicWrite, AFailureAfterTheTemporaryExistsRemovesIt) {
  TempDir dir;
  // The rename fails: the target is a folder that is not empty.
  auto folder = dir.path() / "places.json";
  std::filesystem::create_directories(folder / "inside");
  auto renamed = write_file_atomic(folder, "{}", {.temp_path = json_temp_path(folder)});
  ASSERT_FALSE(renamed.has_value());
  EXPECT_NE(renamed.error().text.find("places.json"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(json_temp_path(folder)));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));

  // The write fails: the disk is full.
  SmallFs fs;
  if (!fs.mounted()) GTEST_SKIP() << fs.why_not();
  auto target = fs.path() / "state.json";
  ASSERT_TRUE(write_file_atomic(target, "old").has_value());
  auto written = write_file_atomic(target, std::string(1024 * 1024, 'x'),
                                   {.temp_path = json_temp_path(target)});
  ASSERT_FALSE(written.has_value());
  EXPECT_NE(written.error().text.find("No space left"), std::string::npos) << written.error().text;
  EXPECT_FALSE(std::filesystem::exists(json_temp_path(target)));
  EXPECT_EQ(read_file(target).value(), "old");
}

TEST(AtomicWrite, JsonTemporaryIsTheSiblingWithJsonTmpExtension) {
  EXPECT_EQ(json_temp_path("/d/state.json").string(), "/d/state.json.tmp");
  EXPECT_EQ(json_temp_path("/d/sessions-cache.json").string(), "/d/sessions-cache.json.tmp");
}

TEST(ReadFile, ReportsAMissingFileWithItsPath) {
  auto result = read_file("/nonexistent/x.json");
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().text.find("/nonexistent/x.json"), std::string::npos);
}

}  // namespace
}  // namespace kestrov_kernel
