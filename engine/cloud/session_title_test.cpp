#include "engine/cloud/session_title.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::cloud {
namespace {

TEST(CleanGeneratedTitle, TakesTheTitleOutOfLooseAnswers) {
  struct Case {
    std::string_view answer;
    std::string_view title;
  } cases[] = {
      {"\nTitle: Fix the login flow.\nThis title sums up the work.", "Fix the login flow"},
      {"**Title:** Fix login", "Fix login"},
      {"TIÊU ĐỀ: Sửa Lỗi Đăng Nhập", "Sửa Lỗi Đăng Nhập"},
      {"session title: \"Refactor the parser\"", "Refactor the parser"},
      {"Subject: «Build cache»", "Build cache"},
      {"“Add dark mode”", "Add dark mode"},
      {"«Tối ưu bộ nhớ đệm»", "Tối ưu bộ nhớ đệm"},
      {"Why does the build fail?!", "Why does the build fail"},
      {"- • Upgrade\tthe   runtime  ", "Upgrade the runtime"},
      {"# `Clean up logs`", "Clean up logs"},
      {"  \n\t\nOk", "Ok"},
      // Only a label at the very start counts.
      {"New title: x", "New title: x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(clean_generated_title(c.answer), std::optional<std::string>(c.title)) << c.answer;
}

TEST(CleanGeneratedTitle, GivesNothingForPlaceholdersAndScraps) {
  for (std::string_view answer :
       {"", " \n \t", "N/A", "untitled", "New Chat", "CUỘC TRÒ CHUYỆN MỚI", "Phiên mới.", "x",
        "Title:", "**", "\"Session\"", "...", "Title: ?"})
    EXPECT_EQ(clean_generated_title(answer), std::nullopt) << answer;
}

TEST(CleanGeneratedTitle, CutsLongTitlesAtAWord) {
  // The last space within the first 71 characters sits at offset 60.
  std::string title = std::string(60, 'a') + " " + std::string(39, 'b');
  EXPECT_EQ(clean_generated_title(title), std::string(60, 'a') + "…");

  // Spaces only before offset 16: the cut falls at 71 characters.
  std::string early = "aaa bbb " + std::string(92, 'c');
  EXPECT_EQ(clean_generated_title(early), early.substr(0, 71) + "…");

  // The kept part loses a trailing comma or dash before "…" is added.
  std::string comma = std::string(30, 'a') + ", " + std::string(60, 'b');
  EXPECT_EQ(clean_generated_title(comma), std::string(30, 'a') + "…");
  std::string dash = std::string(30, 'a') + ":- " + std::string(60, 'b');
  EXPECT_EQ(clean_generated_title(dash), std::string(30, 'a') + "…");

  // 72 characters stay whole; characters are counted, not bytes.
  std::string whole(72, 'x');
  EXPECT_EQ(clean_generated_title(whole), whole);
  std::string accented;
  for (int i = 0; i < 72; ++i) accented += "ệ";
  EXPECT_EQ(clean_generated_title(accented), accented);
  accented += "ệ";
  std::string cut;
  for (int i = 0; i < 71; ++i) cut += "ệ";
  EXPECT_EQ(clean_generated_title(accented), cut + "…");
}

TEST(TitleTrims, RemoveTheirSetsAtBothEndsOnly) {
  EXPECT_EQ(trim_title_decoration("‘*- a-b *’•"), "a-b");
  EXPECT_EQ(trim_title_quotes("‘a’"), "‘a’");
  EXPECT_EQ(trim_title_quotes("** `a` **"), "a");
  EXPECT_EQ(trim_title_quotes("-a-"), "-a-");
  EXPECT_EQ(trim_title_decoration("«»"), "");
}

}  // namespace
}  // namespace kestrov_ide_engine::cloud
