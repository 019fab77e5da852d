#include "app/workspace/git_jobs/file_diff_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrov_ide::workspace::git_jobs {
namespace {

TEST(FileDiffViewFiles, NamesEachFileByWhatIsLeftOfItAndColoursItByThatName) {
  struct Case {
    const char* name;
    const char* diff;
    std::string file;
    std::string language;
  };
  const std::vector<Case> cases = {
      {"a changed file",
       "diff --git a/src/a.ts b/src/a.ts\n--- a/src/a.ts\n+++ b/src/a.ts\n"
       "@@ -1 +1 @@\n-let a = 1;\n+let a = 2;\n",
       "src/a.ts", "typescript"},
      {"a renamed file",
       "diff --git a/old.txt b/run.sh\nsimilarity index 90%\n"
       "rename from old.txt\nrename to run.sh\n--- a/old.txt\n+++ b/run.sh\n"
       "@@ -1 +1 @@\n-echo\n+echo hi\n",
       "run.sh", "bash"},
      {"a deleted file",
       "diff --git a/gone.py b/gone.py\ndeleted file mode 100644\n"
       "--- a/gone.py\n+++ /dev/null\n@@ -1 +0,0 @@\n-x = 1\n",
       "gone.py", "python"},
      {"an untracked file against /dev/null",
       "diff --git a/Makefile b/Makefile\nnew file mode 100644\n--- /dev/null\n+++ b/Makefile\n"
       "@@ -0,0 +1 @@\n+all:\n",
       "Makefile", "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto files = file_diff_view_files(c.diff);
    ASSERT_TRUE(files) << files.error().text;
    ASSERT_EQ(files->size(), 1u);
    EXPECT_EQ((*files)[0].name, c.file);
    EXPECT_EQ((*files)[0].language, c.language);
    EXPECT_EQ((*files)[0].patch.hunks.size(), 1u);
  }
}

TEST(FileDiffViewFiles, BlankTextShowsNothingAndOtherTextIsRefused) {
  for (const char* blank : {"", "\n", " \r\n\t"}) {
    const auto files = file_diff_view_files(blank);
    ASSERT_TRUE(files) << files.error().text;
    EXPECT_TRUE(files->empty());
  }
  EXPECT_FALSE(file_diff_view_files("fatal: not a git repository\n"));
}

}  // namespace
}  // namespace kestrov_ide::workspace::git_jobs
