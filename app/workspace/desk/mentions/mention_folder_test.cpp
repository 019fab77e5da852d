#include "app/workspace/desk/mentions/mention_folder.h"

#include <gtest/gtest.h>

#include "app/workspace/git/testing_repo.h"

namespace kestrov_ide::workspace::desk {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_of(const std::vector<FileCandidate>& entries) {
  std::vector<std::string> names;
  for (const FileCandidate& entry : entries)
    names.push_back(entry.display_name + (entry.folder ? "/" : ""));
  return names;
}

TEST(MentionFolder, ListsFoldersFirstWithoutWhatGitIgnores) {
  git::TestRepo repo;
  repo.write(".gitignore", "build/\n*.log\n");
  repo.write("build/out.o", "");
  repo.write("debug.log", "");
  repo.write(".DS_Store", "");
  repo.write("src/main.rs", "");
  repo.write("Zeta/readme", "");
  repo.write("README.md", "");
  repo.write("apple.txt", "");
  repo.write("Ähnlich.txt", "");
  // Git would quote this name: it is not asked about, and the others are still filtered.
  repo.write("odd\nname.log", "");
  fs::create_directory_symlink(repo.root() / "src", repo.root() / "linked");

  const auto entries = list_mention_folder(repo.root());
  EXPECT_EQ(names_of(entries),
            (std::vector<std::string>{"linked/", "src/", "Zeta/", ".gitignore", "apple.txt",
                                      "odd\nname.log", "README.md", "Ähnlich.txt"}));
  ASSERT_EQ(entries.size(), 8u);
  const FileCandidate& src = entries[1];
  EXPECT_EQ(src.relative_path, "src");
  EXPECT_EQ(src.absolute_path, (repo.root() / "src").string());
}

TEST(MentionFolder, OutsideARepositoryNothingIsLeftOutAndAMissingFolderListsNothing) {
  kestrov_kernel::TempDir dir;
  std::ofstream(dir.path() / "debug.log").close();
  std::ofstream(dir.path() / ".gitignore") << "*.log\n";
  EXPECT_EQ(names_of(list_mention_folder(dir.path())),
            (std::vector<std::string>{".gitignore", "debug.log"}));
  EXPECT_FALSE(git_check_ignored(dir.path(), {"debug.log"}));
  EXPECT_TRUE(list_mention_folder(dir.path() / "missing").empty());
}

}  // namespace
}  // namespace kestrov_ide::workspace::desk
