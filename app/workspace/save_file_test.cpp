#include "app/workspace/save_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t mode_of(const fs::path& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

// Everything in the folder, so a temporary file left behind shows.
std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SaveFileAtomically, WritesNewAndExistingFilesLeavingNothingBehind) {
  kestrov_kernel::TempDir dir;
  fs::path file = dir.path() / "tệp mới.txt";
  ASSERT_TRUE(save_file_atomically(file, "first\n"));
  EXPECT_EQ(read(file), "first\n");
  ASSERT_TRUE(save_file_atomically(file, ""));
  EXPECT_EQ(read(file), "");
  EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"tệp mới.txt"});
}

TEST(SaveFileAtomically, KeepsThePermissionBits) {
  kestrov_kernel::TempDir dir;
  // Bits the umask would take from a new file, and the ones beyond rwx, stay too.
  for (mode_t mode : {0600, 0640, 0755, 0777, 02775, 0444}) {
    fs::path file = dir.path() / ("mode-" + std::to_string(mode));
    write(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(save_file_atomically(file, "new"));
    EXPECT_EQ(read(file), "new");
    EXPECT_EQ(mode_of(file), mode) << std::oct << mode;
  }
}

TEST(SaveFileAtomically, AThroughLinksWriteReachesTheFileAndKeepsTheLinks) {
  kestrov_kernel::TempDir dir;
  fs::create_directories(dir.path() / "real");
  fs::create_directories(dir.path() / "links");
  fs::path real = dir.path() / "real" / "config.txt";
  write(real, "old");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  // links/outer -> inner -> ../real/config.txt, both relative.
  fs::create_symlink("../real/config.txt", dir.path() / "links" / "inner");
  fs::create_symlink("inner", dir.path() / "links" / "outer");

  ASSERT_TRUE(save_file_atomically(dir.path() / "links" / "outer", "through links"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "outer"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "links" / "inner"));
  EXPECT_EQ(read(real), "through links");
  EXPECT_EQ(mode_of(real), 0640u);
  EXPECT_EQ(names_in(dir.path() / "real"), std::vector<std::string>{"config.txt"});

  // A link to a file not there yet creates that file.
  fs::create_symlink(dir.path() / "real" / "later.txt", dir.path() / "links" / "dangling");
  ASSERT_TRUE(save_file_atomically(dir.path() / "links" / "dangling", "made"));
  EXPECT_EQ(read(dir.path() / "real" / "later.txt"), "made");
}

TEST(SaveFileAtomically, ALeftoverTemporaryIsReplacedNotFollowed) {
  kestrov_kernel::TempDir dir;
  fs::path file = dir.path() / "a.txt";
  fs::path victim = dir.path() / "victim.txt";
  write(victim, "untouched");
  // Something at the temporary name, here a link to another file, is replaced, not written.
  fs::create_symlink(victim, dir.path() / ".a.txt.kestrov-ide-save");
  ASSERT_TRUE(save_file_atomically(file, "saved"));
  EXPECT_EQ(read(file), "saved");
  EXPECT_EQ(read(victim), "untouched");
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"a.txt", "victim.txt"}));
}

TEST(SaveFileAtomically, FailuresNameTheFileAndTheReason) {
  kestrov_kernel::TempDir dir;
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  fs::path missing = dir.path() / "no folder" / "a.txt";
  auto failed = save_file_atomically(missing, "x");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error().code, std::errc::no_such_file_or_directory);
  EXPECT_EQ(failed.error().text,
            "Could not write " + missing.string() + ": No such file or directory");

  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  auto looped = save_file_atomically(dir.path() / "loop-a", "x");
  ASSERT_FALSE(looped);
  EXPECT_EQ(looped.error().code, std::errc::too_many_symbolic_link_levels);

  kestrov_kernel::UI_ENGLISH = false;
  auto vietnamese = save_file_atomically(missing, "x");
  ASSERT_FALSE(vietnamese);
  EXPECT_TRUE(vietnamese.error().text.starts_with("Không ghi được " + missing.string()));
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::workspace
