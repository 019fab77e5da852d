#include "app/search/project_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/testing_dir.h"

namespace kestrov_ide::search {
namespace {

namespace fs = std::filesystem;

class ProjectFilesTest : public ::testing::Test {
 protected:
  void touch(const fs::path& relative) {
    fs::create_directories((dir_.path() / relative).parent_path());
    std::ofstream(dir_.path() / relative) << "x";
  }
  // The paths relative to the root, as text.
  std::vector<std::string> collected(std::size_t max_files = 50000) {
    std::vector<std::string> names;
    for (const auto& path : collect_project_files(dir_.path(), max_files)) {
      names.push_back(path.lexically_relative(dir_.path()).string());
    }
    return names;
  }

  kestrov_kernel::TempDir dir_;
};

TEST_F(ProjectFilesTest, BreadthFirstFoldersByLowerCasedName) {
  for (auto name :
       {"c.txt", "B.txt", "a.txt", "z/z1.txt", "a/deep/d.txt", "a/a1.txt", "Đ/đ.txt", "d/e.txt"}) {
    touch(name);
  }
  EXPECT_EQ(collected(), (std::vector<std::string>{"a.txt", "B.txt", "c.txt", "a/a1.txt", "d/e.txt",
                                                   "z/z1.txt", "Đ/đ.txt", "a/deep/d.txt"}));
}

TEST_F(ProjectFilesTest, ToolAndBuildFoldersAreLeftOutAnywhere) {
  for (auto name :
       {"src/main.cpp", "build/out.o", "src/node_modules/x/index.js", "src/target/debug.bin",
        ".git/HEAD", ".github/workflows/ci.yml", "pkg/__pycache__/m.pyc", ".venv/bin/python",
        "web/.next/page.js", "sub/.DS_Store", ".env"}) {
    touch(name);
  }
  touch("dist");  // a plain file with a skipped name is left out too
  EXPECT_EQ(collected(),
            (std::vector<std::string>{".env", "src/main.cpp", ".github/workflows/ci.yml"}));
}

TEST_F(ProjectFilesTest, LinksAreListedNeverFollowed) {
  touch("real/inside.txt");
  fs::create_directory_symlink(dir_.path() / "real", dir_.path() / "link-to-real");
  // A link back up would loop a walk that followed it.
  fs::create_directory_symlink(dir_.path(), dir_.path() / "real" / "loop");
  EXPECT_EQ(collected(),
            (std::vector<std::string>{"link-to-real", "real/inside.txt", "real/loop"}));
}

TEST_F(ProjectFilesTest, TheWalkStopsAtTheLimitMidFolder) {
  for (auto name : {"a.txt", "b.txt", "c.txt", "sub/d.txt"}) touch(name);
  EXPECT_EQ(collected(2), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(collected(4).size(), 4u);
}

TEST_F(ProjectFilesTest, AFolderKeepsAtMostTwoThousandEntries) {
  for (int i = 0; i < 2005; ++i) touch("many/f" + std::to_string(i));
  EXPECT_EQ(list_folder_entries(dir_.path() / "many").size(), MAX_FOLDER_ENTRIES);
}

TEST_F(ProjectFilesTest, MissingOrPlainRootsGiveNothing) {
  touch("file.txt");
  EXPECT_TRUE(collect_project_files(dir_.path() / "missing", 10).empty());
  EXPECT_TRUE(collect_project_files(dir_.path() / "file.txt", 10).empty());
}

}  // namespace
}  // namespace kestrov_ide::search
