#include "app/sessions/step_summary.h"

#include <gtest/gtest.h>

#include "kernel/json_text.h"
#include "kernel/text.h"

namespace kestrov_ide::sessions {
namespace {

using kestrov_kernel::Json;

TEST(StepSummary, FirstMeaningfulLineSkipsBlankLinesAndHeadingMarks) {
  struct Case {
    const char* text;
    std::optional<std::string> line;
  } cases[] = {
      {"## Title\nbody", "Title"},
      {"\n  \n\t# \n###\n  ## Real  line  \nnext", "Real  line"},
      {"plain", "plain"},
      {"a # b", "a # b"},
      {"#hash#tag", "hash#tag"},
      {"\r\n  first\r\n", "first"},
      {"\u3000 wide space \u00a0", "wide space"},
      {"#\n##\n\n ### \n", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(first_meaningful_line(c.text), c.line) << c.text;
}

TEST(StepSummary, CutKeeps160CharactersAndAddsAnEllipsis) {
  std::string at_limit(160, 'x');
  EXPECT_EQ(cut_step_summary(at_limit), at_limit);

  // A command line of 200 characters, shown as "$ {}".
  std::string command = "$ " + std::string(200, 'c');
  std::string cut = cut_step_summary(command);
  EXPECT_EQ(cut, "$ " + std::string(158, 'c') + "…");
  EXPECT_EQ(kestrov_kernel::count_chars(cut), 161u);

  // Characters, not bytes: multi-byte text is cut at a whole character.
  std::string wide;
  for (int i = 0; i < 170; ++i) wide += "ệ";
  std::string wide_cut = cut_step_summary(wide);
  EXPECT_EQ(kestrov_kernel::count_chars(wide_cut), 161u);
  EXPECT_TRUE(wide_cut.ends_with("ệ…"));
  EXPECT_EQ(cut_step_summary(std::string(160, 'y').append("ệ")).size(), 160u + 3u);
}

TEST(StepSummary, FileNameIsTheLastComponentOrTheWholePath) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"src/app/main.rs", "main.rs"},
      {"main.rs", "main.rs"},
      {"/abs/dir/", "dir"},
      {"dir/./", "dir"},
      {"/", "/"},
      {"a/..", "a/.."},
      {".", "."},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(step_file_name(c.path), c.name) << c.path;
}

TEST(StepSummary, ShortReplyTextCollapsesWhiteSpaceAndKeepsUpTo60Characters) {
  EXPECT_EQ(short_reply_text(Json("  Run   the\ttests\n now  ")), "Run the tests now");
  EXPECT_EQ(short_reply_text(Json("a\u3000\u00a0b")), "a b");
  EXPECT_EQ(short_reply_text(Json(std::string(60, 'x'))), std::string(60, 'x'));
  std::string sixty_wide;
  for (int i = 0; i < 60; ++i) sixty_wide += "ư";
  EXPECT_EQ(short_reply_text(Json(sixty_wide)), sixty_wide);
  for (const Json& none : {Json(std::string(61, 'x')), Json("   \n\t"), Json(""), Json(42),
                           Json(nullptr), Json::array({"a"}), Json::object({{"text", "a"}})})
    EXPECT_EQ(short_reply_text(none), std::nullopt) << none.dump();
}

TEST(StepSummary, IdAndNameReadsAStringIdAndAnOptionalName) {
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(id_and_name(Json::parse(R"({"id":"g1","name":"Group"})")), (Pair{"g1", "Group"}));
  EXPECT_EQ(id_and_name(Json::parse(R"({"id":"g1"})")), (Pair{"g1", ""}));
  EXPECT_EQ(id_and_name(Json::parse(R"({"id":"g1","name":7})")), (Pair{"g1", ""}));
  for (const char* text : {R"({"id":1,"name":"n"})", R"({"name":"n"})", R"(["g1"])", R"("g1")"})
    EXPECT_EQ(id_and_name(Json::parse(text)), std::nullopt) << text;
}

}  // namespace
}  // namespace kestrov_ide::sessions
