#include "engine/binary/child_env.h"

#include "engine/binary/path_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrov_ide_engine::binary {
namespace {

const std::string HOME_FOLDERS =
    "/h/.local/bin:/h/.cargo/bin:/h/go/bin:/h/.bun/bin:/h/.npm-global/bin:/h/.volta/bin:"
    "/h/.pyenv/shims:/h/.asdf/shims:/h/.local/share/mise/shims:/h/.fnm/current/bin";
const std::string FIXED = "/opt/homebrew/bin:/opt/homebrew/sbin:/usr/local/bin";

TEST(AugmentedPath, LoginPathThenOwnPathThenHomeAndFixedFoldersEachOnce) {
  struct Case {
    const char* name;
    std::optional<EnvMap> login;
    std::optional<std::string> own;
    std::optional<std::string> home;
    std::string expected;
  };
  const Case cases[] = {
      {"login order wins, repeats dropped", EnvMap{{"PATH", "/b:/a"}}, "/a:/c:/b", "/h",
       "/b:/a:/c:" + HOME_FOLDERS + ":" + FIXED},
      {"an earlier spelling of a folder stays", EnvMap{{"PATH", "/usr/local/bin/:/x"}},
       "/x//:/x/./", std::nullopt, "/usr/local/bin/:/x:/opt/homebrew/bin:/opt/homebrew/sbin"},
      {"one empty entry at the first empty piece", EnvMap{{"PATH", "/a::/b"}}, ":/c", std::nullopt,
       "/a::/b:/c:" + FIXED},
      {"no login environment", std::nullopt, "/own", std::nullopt, "/own:" + FIXED},
      {"a login environment without PATH", EnvMap{{"X", "1"}}, std::nullopt, std::nullopt, FIXED},
      {"a home with a trailing slash", std::nullopt, std::nullopt, "/h/",
       HOME_FOLDERS + ":" + FIXED},
      {"a home that holds ':' cannot be joined", EnvMap{{"PATH", "/a"}}, "/b", "/odd:home", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(build_augmented_path(c.login, c.own, c.home), c.expected) << c.name;
  }
}

TEST(AugmentedPath, OwnPathBytesThatAreNotUtf8AreReplaced) {
  EXPECT_EQ(build_augmented_path(std::nullopt, std::string("/a\xff"), std::nullopt),
            "/a\xEF\xBF\xBD:" + FIXED);
}

TEST(ChildEnv, LoginVariablesWithTheWidenedPath) {
  EnvMap login{{"PATH", "/login"}, {"TOKEN", "t"}};
  EXPECT_EQ(build_child_env(login, "/wide"), (EnvMap{{"PATH", "/wide"}, {"TOKEN", "t"}}));
  // An empty widened PATH (a home with ':') keeps the login shell's own.
  EXPECT_EQ(build_child_env(login, ""), login);
  EXPECT_EQ(build_child_env(std::nullopt, "/wide"), (EnvMap{{"PATH", "/wide"}}));
  EXPECT_EQ(build_child_env(std::nullopt, ""), EnvMap{});
}

TEST(PathKey, EqualComponentsGiveEqualKeys) {
  EXPECT_TRUE(same_path("/usr//bin/./", "/usr/bin"));
  EXPECT_TRUE(same_path("", ""));
  EXPECT_TRUE(same_path("a/./b", "a/b"));
  EXPECT_FALSE(same_path("./a", "a"));
  EXPECT_FALSE(same_path("/a/../b", "/b"));
  EXPECT_FALSE(same_path("/a", "a"));
  EXPECT_FALSE(same_path("", "/"));
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
