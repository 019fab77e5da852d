#include "app/search/search_project.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::search {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

class SearchProjectTest : public ::testing::Test {
 protected:
  void write(const fs::path& relative, const std::string& bytes) {
    fs::create_directories((root() / relative).parent_path());
    std::ofstream(root() / relative, std::ios::binary) << bytes;
  }
  const fs::path& root() const { return dir_.path(); }

  SearchResult search(SearchQuery query) {
    auto result = search_project(root(), query, cancel_);
    EXPECT_TRUE(result) << result.error().text;
    return result ? *result : SearchResult{};
  }
  // "relative/path:line:column", one per hit.
  std::vector<std::string> places(const SearchResult& result) {
    std::vector<std::string> out;
    for (const auto& hit : result.hits) {
      out.push_back(hit.path.lexically_relative(root()).string() + ":" + std::to_string(hit.line) +
                    ":" + std::to_string(hit.column));
    }
    return out;
  }

  kestrov_kernel::TempDir dir_;
  std::atomic<bool> cancel_{false};
};

TEST_F(SearchProjectTest, LiteralAndRegularExpressionQueries) {
  write("a.cpp", "call(x.y);\nother\ncall(xzy);\n");
  struct Case {
    SearchQuery query;
    std::vector<std::string> places;
  };
  const std::vector<Case> cases{
      // Literal: the dot and the parentheses are those characters.
      {{"(x.y)", true, false}, {"a.cpp:0:4"}},
      {{"(x.y)", true, true}, {"a.cpp:0:5", "a.cpp:2:5"}},
      {{"CALL", false, false}, {"a.cpp:0:0", "a.cpp:2:0"}},
      {{"CALL", true, false}, {}},
      // A pattern that also matches nothing gives only its non-empty matches.
      {{"[xz]*", true, true}, {"a.cpp:0:5", "a.cpp:2:5"}},
      {{"^other$", true, true}, {"a.cpp:1:0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(places(search(c.query)), c.places) << c.query.text;
  }
}

TEST_F(SearchProjectTest, CaseInsensitiveMatchingIsUnicodeAware) {
  write("vi.md", "Đường phố\nđường PHỐ\n");
  auto result = search({"ĐƯỜNG PHỐ", false, false});
  EXPECT_EQ(places(result), (std::vector<std::string>{"vi.md:0:0", "vi.md:1:0"}));
  EXPECT_EQ(result.hits[1].snippet, "đường PHỐ");
  EXPECT_EQ(result.hits[1].match_end, std::string("đường PHỐ").size());
}

TEST_F(SearchProjectTest, HitsCarryTheirSnippetLineAndColumn) {
  write("w.txt", "first\r\n\tvới  needle and needle\r\nlast needle\r\n");
  auto result = search({"needle", true, false});
  ASSERT_EQ(result.hits.size(), 3u);
  const SearchHit& hit = result.hits[1];
  EXPECT_EQ(hit.path, root() / "w.txt");
  // No carriage return in any snippet, and the line numbers count CR LF lines.
  EXPECT_EQ(hit.snippet, "với  needle and needle");
  EXPECT_EQ(hit.snippet.substr(hit.match_start, hit.match_end - hit.match_start), "needle");
  EXPECT_EQ(hit.line, 1u);
  EXPECT_EQ(hit.column, 17u);
  EXPECT_EQ(places(result), (std::vector<std::string>{"w.txt:1:6", "w.txt:1:17", "w.txt:2:5"}));
  EXPECT_EQ(result.files, 1u);
  EXPECT_FALSE(result.truncated);
}

TEST_F(SearchProjectTest, BinaryLargeAndIgnoredFilesAreSkipped) {
  std::string zero_at_8191 = std::string(8191, 'a') + "\0"s + "needle";
  std::string zero_at_8192 = std::string(8192, 'a') + "\0"s + "needle";
  write("binary.bin", zero_at_8191);
  write("late-zero.txt", zero_at_8192);
  std::string limit(MAX_SEARCH_FILE_BYTES - 7, 'a');
  write("at-limit.txt", limit + "\nneedle");
  write("over-limit.txt", limit + "a\nneedle");
  write("node_modules/pkg/index.js", "needle");
  write("build/out.txt", "needle");
  write(".git/config", "needle");
  write("src/.hidden", "needle");

  auto result = search({"needle", true, false});
  auto found = places(result);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"at-limit.txt:1:0", "late-zero.txt:0:8193",
                                             "src/.hidden:0:0"}));
  EXPECT_EQ(result.files, 3u);
}

TEST_F(SearchProjectTest, InvalidUtf8ShowsAsReplacementCharacters) {
  write("latin1.txt", "caf\xe9 needle \xff\n");
  auto result = search({"needle", true, false});
  ASSERT_EQ(result.hits.size(), 1u);
  EXPECT_EQ(result.hits[0].snippet, "caf\uFFFD needle \uFFFD");
  EXPECT_EQ(result.hits[0].column, 5u);
  // The replacement character itself can be searched for.
  EXPECT_EQ(search({"\uFFFD", true, false}).hits.size(), 2u);
}

TEST_F(SearchProjectTest, TheHitLimitTruncatesAndCountsTheFile) {
  std::string text;
  for (int i = 0; i < 2001; ++i) text += "hit\n";
  write("many.txt", text);
  auto result = search({"hit", true, false});
  EXPECT_EQ(result.hits.size(), MAX_SEARCH_HITS);
  EXPECT_EQ(result.files, 1u);
  EXPECT_TRUE(result.truncated);

  // Exactly the limit is no truncation.
  write("many.txt", text.substr(4));
  auto exact = search({"hit", true, false});
  EXPECT_EQ(exact.hits.size(), MAX_SEARCH_HITS);
  EXPECT_FALSE(exact.truncated);
}

TEST_F(SearchProjectTest, ACancelledSearchGivesWhatItFound) {
  write("a.txt", "needle");
  cancel_ = true;
  auto result = search({"needle", true, false});
  EXPECT_TRUE(result.hits.empty());
  EXPECT_FALSE(result.truncated);
}

TEST_F(SearchProjectTest, AnEmptyQueryReadsNothing) {
  auto result = search_project(root() / "missing", SearchQuery{}, cancel_);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->hits.empty());
  EXPECT_EQ(result->files, 0u);
}

TEST_F(SearchProjectTest, BadPatternsGiveATextToFixThemBy) {
  const bool english = kestrov_kernel::UI_ENGLISH.exchange(true);
  write("a.txt", "needle");
  auto unclosed = search_project(root(), {"(needle", true, true}, cancel_);
  ASSERT_FALSE(unclosed);
  EXPECT_TRUE(unclosed.error().text.starts_with("Invalid regular expression: missing )"))
      << unclosed.error().text;

  auto huge = search_project(root(), {"\\pL{1000}\\pL{1000}\\pL{1000}", true, true}, cancel_);
  ASSERT_FALSE(huge);
  EXPECT_EQ(huge.error().text, "Compiled regex exceeds size limit of 4194304 bytes.");

  kestrov_kernel::UI_ENGLISH = false;
  auto vietnamese = search_project(root(), {"(needle", true, true}, cancel_);
  ASSERT_FALSE(vietnamese);
  EXPECT_TRUE(vietnamese.error().text.starts_with("Biểu thức chính quy không hợp lệ: "));
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::search
