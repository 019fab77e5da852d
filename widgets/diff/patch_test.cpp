#include "widgets/diff/patch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/bilingual.h"

namespace widgets {
namespace {

// "-a" "+b" " c" for a hunk's lines, with "!" after the sign for a line that has no
// line end.
std::vector<std::string> signs(const Hunk& hunk) {
  std::vector<std::string> out;
  for (const PatchLine& line : hunk.lines) {
    char sign = line.kind == LineKind::Added ? '+' : line.kind == LineKind::Removed ? '-' : ' ';
    out.push_back(std::string(1, sign) + (line.no_newline ? "!" : "") + line.text);
  }
  return out;
}

Patch parsed(std::string_view text) {
  auto patch = parse_patch(text);
  if (!patch) throw std::runtime_error(patch.error().text);
  return *patch;
}

class EnglishUi : public ::testing::Test {
 protected:
  EnglishUi() { kestrov_kernel::UI_ENGLISH = true; }
  ~EnglishUi() override { kestrov_kernel::UI_ENGLISH = true; }
};

using PatchParseTest = EnglishUi;

TEST_F(PatchParseTest, HunkBodiesAreReadByTheirCounts) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> lines;
    std::uint64_t added, removed;
  };
  const Case cases[] = {
      {"a removed SQL comment looks like a file header",
       "--- a/q.sql\n+++ b/q.sql\n@@ -1,3 +1,2 @@\n select 1;\n--- x\n-- y\n+-- z\n",
       {" select 1;", "--- x", "-- y", "+-- z"},
       1,
       2},
      {"an added line that starts with two pluses",
       "--- a/c.c\n+++ b/c.c\n@@ -1 +1,2 @@\n-i++;\n+++i;\n++++ b/x\n",
       {"-i++;", "+++i;", "++++ b/x"},
       2,
       1},
      {"a removed line that reads like a git header",
       "--- a/n.txt\n+++ b/n.txt\n@@ -1,2 +1 @@\n-diff --git a/b b/b\n keep\n",
       {"-diff --git a/b b/b", " keep"},
       0,
       1},
      {"CRLF line ends",
       "--- a/w\r\n+++ b/w\r\n@@ -1,2 +1,2 @@\r\n-old\r\n+new\r\n same\r\n",
       {"-old", "+new", " same"},
       1,
       1},
      {"an empty line counts as context",
       "--- a/e\n+++ b/e\n@@ -1,3 +1,3 @@\n a\n\n-b\n+c\n",
       {" a", " ", "-b", "+c"},
       1,
       1},
      {"no line end on either side",
       "--- a/f\n+++ b/f\n@@ -1 +1 @@\n-old\n\\ No newline at end of file\n+new\n\\ No newline at "
       "end of file\n",
       {"-!old", "+!new"},
       1,
       1},
      {"no line end after the last context line",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n-a\n+b\n end\n\\ No newline at end of file\n",
       {"-a", "+b", " !end"},
       1,
       1},
  };
  for (const Case& c : cases) {
    Patch patch = parsed(c.text);
    ASSERT_EQ(patch.files.size(), 1u) << c.what;
    const FilePatch& file = patch.files[0];
    ASSERT_EQ(file.hunks.size(), 1u) << c.what;
    EXPECT_EQ(signs(file.hunks[0]), c.lines) << c.what;
    EXPECT_EQ(file.added, c.added) << c.what;
    EXPECT_EQ(file.removed, c.removed) << c.what;
  }
}

TEST_F(PatchParseTest, ReadsTheFilesOfAGitDiff) {
  const char* text =
      "commit 1234\n"
      "Author: someone\n"
      "\n"
      "    --- not a header\n"
      "diff --git a/src/main.rs b/src/main.rs\n"
      "index 1a2b3c4..5d6e7f8 100644\n"
      "--- a/src/main.rs\n"
      "+++ b/src/main.rs\n"
      "@@ -1,2 +1,2 @@ fn main() {\n"
      "-    old();\n"
      "+    new();\n"
      "     done();\n"
      "@@ -10 +10,0 @@\n"
      "-gone\n"
      "diff --git a/new file.txt b/new file.txt\n"
      "new file mode 100644\n"
      "index 0000000..e69de29\n"
      "--- /dev/null\n"
      "+++ b/new file.txt\n"
      "@@ -0,0 +1 @@\n"
      "+hello\n"
      "diff --git a/old.txt b/old.txt\n"
      "deleted file mode 100644\n"
      "--- a/old.txt\n"
      "+++ /dev/null\n"
      "@@ -1 +0,0 @@\n"
      "-bye\n"
      "diff --git a/a.txt b/b.txt\n"
      "similarity index 100%\n"
      "rename from a.txt\n"
      "rename to b.txt\n"
      "diff --git a/logo.png b/logo.png\n"
      "index 1111111..2222222 100644\n"
      "Binary files a/logo.png and b/logo.png differ\n"
      "diff --git a/icon.png b/icon.png\n"
      "new file mode 100644\n"
      "GIT binary patch\n"
      "literal 5\n"
      "McmZ?wbMpWL00K<|ng9R*\n"
      "\n"
      "literal 0\n"
      "HcmV?d00001\n"
      "\n"
      "diff --git a/run.sh b/run.sh\n"
      "old mode 100644\n"
      "new mode 100755\n"
      "\n";
  Patch patch = parsed(text);
  struct Expected {
    std::string old_path, new_path;
    FileChange change;
    bool binary;
    std::size_t hunks;
    std::uint64_t added, removed;
    std::string name;
  };
  const Expected expected[] = {
      {"src/main.rs", "src/main.rs", FileChange::Modified, false, 2, 1, 2, "src/main.rs"},
      {"", "new file.txt", FileChange::Added, false, 1, 1, 0, "new file.txt"},
      {"old.txt", "", FileChange::Deleted, false, 1, 0, 1, "old.txt"},
      {"a.txt", "b.txt", FileChange::Renamed, false, 0, 0, 0, "b.txt"},
      {"logo.png", "logo.png", FileChange::Modified, true, 0, 0, 0, "logo.png"},
      {"", "icon.png", FileChange::Added, true, 0, 0, 0, "icon.png"},
      {"run.sh", "run.sh", FileChange::Modified, false, 0, 0, 0, "run.sh"},
  };
  ASSERT_EQ(patch.files.size(), std::size(expected));
  for (std::size_t i = 0; i < patch.files.size(); ++i) {
    const FilePatch& f = patch.files[i];
    const Expected& e = expected[i];
    EXPECT_EQ(f.old_path, e.old_path) << i;
    EXPECT_EQ(f.new_path, e.new_path) << i;
    EXPECT_EQ(f.change, e.change) << i;
    EXPECT_EQ(f.binary, e.binary) << i;
    EXPECT_EQ(f.hunks.size(), e.hunks) << i;
    EXPECT_EQ(f.added, e.added) << i;
    EXPECT_EQ(f.removed, e.removed) << i;
    EXPECT_EQ(f.name(), e.name) << i;
  }
  const Hunk& first = patch.files[0].hunks[0];
  EXPECT_EQ(first.section, "fn main() {");
  EXPECT_EQ(first.header(), "@@ -1,2 +1,2 @@ fn main() {");
  const Hunk& second = patch.files[0].hunks[1];
  EXPECT_EQ(std::tie(second.old_start, second.old_count, second.new_start, second.new_count),
            std::make_tuple(10u, 1u, 10u, 0u));
  EXPECT_EQ(patch.files[0].notes, std::vector<std::string>{"index 1a2b3c4..5d6e7f8 100644"});
  EXPECT_EQ(patch.files[6].notes, (std::vector<std::string>{"old mode 100644", "new mode 100755"}));
  EXPECT_EQ(patch.files[4].notes.back(), "Binary files a/logo.png and b/logo.png differ");
}

TEST_F(PatchParseTest, ReadsQuotedAndSpacedPaths) {
  struct Case {
    const char* what;
    const char* text;
    const char* old_path;
    const char* new_path;
  };
  const Case cases[] = {
      {"git quotes names outside ASCII",
       "diff --git \"a/t\\303\\240i li\\341\\273\\207u.md\" \"b/t\\303\\240i "
       "li\\341\\273\\207u.md\"\n"
       "--- \"a/t\\303\\240i li\\341\\273\\207u.md\"\n+++ \"b/t\\303\\240i "
       "li\\341\\273\\207u.md\"\n@@ -1 +1 @@\n-a\n+b\n",
       "t\u00e0i li\u1ec7u.md", "t\u00e0i li\u1ec7u.md"},
      {"a quote and a tab in a name",
       "--- \"a/say \\\"hi\\\"\\t.txt\"\n+++ b/plain.txt\n@@ -1 +1 @@\n-a\n+b\n",
       "say \"hi\"\t.txt", "plain.txt"},
      {"a renamed file with spaces, no hunks",
       "diff --git a/x y.txt b/x z.txt\nsimilarity index 100%\nrename from x y.txt\nrename to x "
       "z.txt\n",
       "x y.txt", "x z.txt"},
      {"a new file named only on its git line",
       "diff --git a/b b/b b/b b/b\nnew file mode 100644\n", "", "b b/b"},
  };
  for (const Case& c : cases) {
    Patch patch = parsed(c.text);
    ASSERT_EQ(patch.files.size(), 1u) << c.what;
    EXPECT_EQ(patch.files[0].old_path, c.old_path) << c.what;
    EXPECT_EQ(patch.files[0].new_path, c.new_path) << c.what;
  }
}

TEST_F(PatchParseTest, ReadsPlainUnifiedDiffsOfSeveralFiles) {
  const char* text =
      "--- one.txt\t2024-01-01 10:00:00\n"
      "+++ one.txt\t2024-01-02 10:00:00\n"
      "@@ -1 +1 @@\n"
      "-a\n"
      "+b\n"
      "--- two.txt\n"
      "+++ two.txt\n"
      "@@ -3,2 +3,3 @@\n"
      " x\n"
      "+y\n"
      " z\n";
  Patch patch = parsed(text);
  ASSERT_EQ(patch.files.size(), 2u);
  EXPECT_EQ(patch.files[0].name(), "one.txt");
  EXPECT_EQ(patch.files[1].name(), "two.txt");
  EXPECT_EQ(signs(patch.files[1].hunks[0]), (std::vector<std::string>{" x", "+y", " z"}));

  Patch bare = parsed("@@ -1 +1 @@\n-a\n+b\n");
  ASSERT_EQ(bare.files.size(), 1u) << "hunks without file lines make one unnamed file";
  EXPECT_EQ(bare.files[0].name(), "");
  EXPECT_EQ(bare.files[0].added, 1u);

  EXPECT_TRUE(parsed("").files.empty());
  EXPECT_TRUE(parsed("\n  \n").files.empty());
}

TEST_F(PatchParseTest, RefusesBadHeadersAndShortHunksInBothLanguages) {
  struct Case {
    const char* what;
    const char* text;
    const char* english;
    const char* vietnamese;
  };
  const Case cases[] = {
      {"letters for a count", "--- a/f\n+++ b/f\n@@ -1,x +1 @@\n-a\n",
       "line 3: unreadable hunk header", "dòng 3: phần đầu hunk không đọc được"},
      {"no closing @@", "--- a/f\n+++ b/f\n@@ -1 +1\n-a\n+b\n", "line 3: unreadable hunk header",
       "dòng 3: phần đầu hunk không đọc được"},
      {"a combined diff's header", "@@@ -1 -1 +1 @@@\n", "line 1: unreadable hunk header",
       "dòng 1: phần đầu hunk không đọc được"},
      {"the text ends inside a hunk", "--- a/f\n+++ b/f\n@@ -1,3 +1,3 @@\n a\n-b\n",
       "line 3: the hunk is missing lines", "dòng 3: hunk thiếu dòng"},
      {"the next hunk starts too early",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\n@@ -9 +9 @@\n-x\n+y\n",
       "line 3: the hunk is missing lines", "dòng 3: hunk thiếu dòng"},
      {"more removed lines than counted", "--- a/f\n+++ b/f\n@@ -1 +1 @@\n-a\n-b\n+c\n",
       "line 3: the hunk is missing lines", "dòng 3: hunk thiếu dòng"},
      {"no diff at all", "hello\nworld\n", "The text holds no diff.",
       "Văn bản này không chứa diff nào."},
  };
  for (const Case& c : cases) {
    kestrov_kernel::UI_ENGLISH = true;
    auto english = parse_patch(c.text);
    ASSERT_FALSE(english.has_value()) << c.what;
    EXPECT_EQ(english.error().text, c.english) << c.what;
    kestrov_kernel::UI_ENGLISH = false;
    auto vietnamese = parse_patch(c.text);
    ASSERT_FALSE(vietnamese.has_value()) << c.what;
    EXPECT_EQ(vietnamese.error().text, c.vietnamese) << c.what;
  }
}

using PatchApplyTest = EnglishUi;

FilePatch only_file(std::string_view text) {
  Patch patch = parsed(text);
  if (patch.files.size() != 1) throw std::runtime_error("expected one file");
  return patch.files[0];
}

TEST_F(PatchApplyTest, AppliesAndRevertsOnText) {
  struct Case {
    const char* what;
    const char* before;
    const char* patch;
    const char* after;
  };
  const Case cases[] = {
      {"one change in the middle", "a\nb\nc\nd\n",
       "--- a/f\n+++ b/f\n@@ -2,2 +2,2 @@\n b\n-c\n+C\n", "a\nb\nC\nd\n"},
      {"two hunks, the second shifted by the first", "1\n2\n3\n4\n5\n6\n7\n8\n",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,3 @@\n 1\n+1.5\n 2\n@@ -7,2 +8,1 @@\n 7\n-8\n",
       "1\n1.5\n2\n3\n4\n5\n6\n7\n"},
      {"a hunk whose place moved since", "new top\nx\ny\nz\n",
       "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n x\n-y\n+Y\n", "new top\nx\nY\nz\n"},
      {"a removed SQL comment", "select 1;\n-- x\nselect 2;\n",
       "--- a/q\n+++ b/q\n@@ -1,3 +1,2 @@\n select 1;\n--- x\n select 2;\n",
       "select 1;\nselect 2;\n"},
      {"inserting into an empty file", "", "--- /dev/null\n+++ b/f\n@@ -0,0 +1,2 @@\n+a\n+b\n",
       "a\nb\n"},
      {"adding the last line's line end", "a\nb",
       "--- a/f\n+++ b/f\n@@ -2 +2 @@\n-b\n\\ No newline at end of file\n+b\n", "a\nb\n"},
      {"dropping the last line's line end", "a\nb\n",
       "--- a/f\n+++ b/f\n@@ -2 +2 @@\n-b\n+b\n\\ No newline at end of file\n", "a\nb"},
      {"a file with CRLF line ends", "a\r\nb\r\nc\r\n", "--- a/f\n+++ b/f\n@@ -2 +2 @@\n-b\n+B\n",
       "a\r\nB\r\nc\r\n"},
      {"deleting every line", "a\nb\n", "--- a/f\n+++ /dev/null\n@@ -1,2 +0,0 @@\n-a\n-b\n", ""},
  };
  for (const Case& c : cases) {
    FilePatch patch = only_file(c.patch);
    auto after = apply_patch(c.before, patch);
    ASSERT_TRUE(after.has_value()) << c.what << ": " << after.error().text;
    EXPECT_EQ(*after, c.after) << c.what;
    auto back = apply_patch(*after, reverse_patch(patch));
    ASSERT_TRUE(back.has_value()) << c.what << " reversed: " << back.error().text;
    EXPECT_EQ(*back, c.before) << c.what << " reversed";
  }
}

TEST_F(PatchApplyTest, RefusesAHunkThatNoLongerMatches) {
  FilePatch patch = only_file("--- a/f\n+++ b/f\n@@ -2,2 +2,2 @@\n b\n-c\n+C\n");
  struct Case {
    const char* what;
    const char* text;
  };
  const Case cases[] = {
      {"the removed line was edited by hand", "a\nb\nc edited\nd\n"},
      {"the text is shorter than the hunk", "a\n"},
      {"the lines are there only in the wrong order", "c\nb\n"},
  };
  for (const Case& c : cases) {
    auto out = apply_patch(c.text, patch);
    ASSERT_FALSE(out.has_value()) << c.what;
    EXPECT_EQ(out.error().text, "the hunk at line 2 no longer matches the file") << c.what;
  }
  // Reverting what was never applied fails the same way.
  EXPECT_FALSE(apply_patch("a\nb\nc\nd\n", reverse_patch(patch)).has_value());
}

TEST(PatchReverseTest, SwapsSidesPathsAndCounts) {
  Patch patch = parsed(
      "diff --git a/n b/n\nnew file mode 100644\n--- /dev/null\n+++ b/n\n@@ -0,0 +1,2 "
      "@@\n+a\n+b\n");
  FilePatch reversed = reverse_patch(patch.files[0]);
  EXPECT_EQ(reversed.change, FileChange::Deleted);
  EXPECT_EQ(reversed.old_path, "n");
  EXPECT_EQ(reversed.new_path, "");
  EXPECT_EQ(std::tie(reversed.added, reversed.removed), std::make_tuple(0u, 2u));
  EXPECT_EQ(reversed.hunks[0].header(), "@@ -1,2 +0,0 @@");
  EXPECT_EQ(signs(reversed.hunks[0]), (std::vector<std::string>{"-a", "-b"}));
  EXPECT_EQ(reverse_patch(reverse_patch(patch)), patch);
}

}  // namespace
}  // namespace widgets
