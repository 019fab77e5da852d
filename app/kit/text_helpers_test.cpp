#include "app/kit/text_helpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "kernel/testing_env.h"
#include "kernel/text.h"

namespace kestrov_ide::kit {
namespace {

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(PathLastComponent, NamesTheLastNormalComponent) {
  struct Case {
    std::string_view path;
    std::optional<std::string> name;
  } cases[] = {
      {"/", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"./", std::nullopt},
      {"..", std::nullopt},
      {"a/..", std::nullopt},
      {"/a/b/", "b"},
      {"//a//b//", "b"},
      {"/a/b/.", "b"},
      {"a/./b", "b"},
      {"./a", "a"},
      {"dự án/tệp.txt", "tệp.txt"},
      {"/tmp/\xFFx", "\uFFFDx"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(path_last_component(std::filesystem::path(c.path)), c.name) << c.path;
}

TEST(RelativeDisplayPath, StripsTheBaseByWholeComponents) {
  struct Case {
    std::string_view path;
    std::optional<std::string_view> base;
    std::string_view shown;
  } cases[] = {
      {"/home/u/proj/src/a.cpp", "/home/u/proj", "src/a.cpp"},
      {"/home/u/proj/src/", "/home/u/proj/", "src"},
      {"/home/u//proj/src", "/home/u/proj", "src"},
      {"/home/u/proj", "/home/u/proj", ""},
      {"/home/u/proj/", "/home/u/proj", ""},
      {"/home/u/project2/x", "/home/u/proj", "/home/u/project2/x"},  // not inside
      {"/other/x", "/home", "/other/x"},
      {"home/x", "/home", "home/x"},  // relative is not inside absolute
      {"/home/u/proj/dir\\file", "/home/u/proj", "dir/file"},
      {"C:\\Users\\u\\b.txt", std::nullopt, "C:/Users/u/b.txt"},
      {"/x/\xFF", std::nullopt, "/x/\uFFFD"},
  };
  for (const Case& c : cases) {
    std::optional<std::filesystem::path> base;
    if (c.base) base = std::filesystem::path(*c.base);
    EXPECT_EQ(relative_display_path(std::filesystem::path(c.path), base), c.shown) << c.path;
  }
}

TEST(FirstLineSummary, TakesTheFirstFilledLineUpToEightyCharacters) {
  std::string exact = repeat("a", 80);
  EXPECT_EQ(first_line_summary(exact), exact);
  EXPECT_EQ(first_line_summary(repeat("a", 81)), repeat("a", 79) + "…");
  EXPECT_EQ(first_line_summary("\n   \n\t  hello world  \nnext"), "hello world");
  EXPECT_EQ(first_line_summary(" \u3000\n \n"), "");
  EXPECT_EQ(first_line_summary(""), "");
  // Cuts fall between characters, never inside one.
  EXPECT_EQ(first_line_summary(repeat("ệ", 81)), repeat("ệ", 79) + "…");
}

TEST(FirstLineTitle, CutsAtSeventyTwoCharactersWithoutTrailingSpace) {
  struct Case {
    std::string text;
    std::string title;
  } cases[] = {
      {repeat("b", 72), repeat("b", 72)},
      {repeat("b", 73), repeat("b", 71) + "…"},
      {repeat("b", 70) + " cc", repeat("b", 70) + "…"},  // the 71st character was a space
      {repeat("b", 69) + "\u00A0\u00A0cc", repeat("b", 69) + "…"},
      {repeat("đ", 73), repeat("đ", 71) + "…"},
      {"  \r\n\t\n  Fix the build \r\nrest", "Fix the build"},
      {" \t\r\n  ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(first_line_title(c.text), c.title) << c.text;
}

TEST(Ellipsize, KeepsWholeSentencesThatFit) {
  struct Case {
    std::string_view text;
    std::size_t sentences, chars;
    std::string_view result;
  } cases[] = {
      {"First one. Second one. Third one.", 2, 220, "First one. Second one."},
      {"First one. Second one. Third one.", 2, 15, "First one."},  // only the first fits
      {"Line one.\nLine two.\nLine three.", 2, 220, "Line one.\nLine two."},
      {"  Hi. There.", 1, 220, "Hi."},
      {"One. two", 2, 220, "One. two"},  // fewer ends than asked: the whole text
      {"Version 3.5 is out.Next one", 1, 220, "Version 3.5 is out.Next one"},  // no ends
      {"Wow!! Really? Yes.", 2, 220, "Wow!! Really?"},
      {"Done? ", 1, 220, "Done?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ellipsize(c.text, c.sentences, c.chars), c.result) << c.text;
}

TEST(Ellipsize, CutsTextWithoutAFittingSentence) {
  struct Case {
    std::string_view text;
    std::size_t sentences, chars;
    std::string_view result;
  } cases[] = {
      {"abcdefghij", 2, 5, "abcd…"},
      {"abc defgh", 2, 5, "abc…"},  // the space before the cut goes
      {"Việt Nam tươi đẹp lắm", 2, 6, "Việt…"},
      {"Một câu rất dài. Câu hai.", 2, 10, "Một câu r…"},
      {"abc", 1, 0, "…"},
  };
  for (const Case& c : cases) {
    std::string result = ellipsize(c.text, c.sentences, c.chars);
    EXPECT_EQ(result, c.result) << c.text;
    EXPECT_FALSE(kestrov_kernel::first_invalid_utf8(result)) << c.text;
  }
}

TEST(HomeDirEnv, PrefersHomeThenUserProfile) {
  {
    kestrov_kernel::ScopedEnv env{{"HOME", "/home/u"}, {"USERPROFILE", "C:\\Users\\u"}};
    EXPECT_EQ(home_dir_env(), std::filesystem::path("/home/u"));
  }
  {
    kestrov_kernel::ScopedEnv env{{"HOME", nullptr}, {"USERPROFILE", "C:\\Users\\u"}};
    EXPECT_EQ(home_dir_env(), std::filesystem::path("C:\\Users\\u"));
  }
  kestrov_kernel::ScopedEnv env{{"HOME", nullptr}, {"USERPROFILE", nullptr}};
  EXPECT_EQ(home_dir_env(), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::kit
