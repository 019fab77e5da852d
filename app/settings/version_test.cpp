#include "app/settings/version.h"

#include <gtest/gtest.h>

#include "app/settings/shortcut_keys.h"

namespace kestrov_ide::settings {
namespace {

TEST(ParseVersion, ReadsNumbersAndTag) {
  struct Case {
    const char* text;
    std::vector<std::uint64_t> numbers;
    std::optional<std::string> tag;
  } cases[] = {
      {" vv1.2.3 ", {1, 2, 3}, std::nullopt},
      {"V1.2", {0, 2}, std::nullopt},
      {"1.x.+7", {1, 0, 7}, std::nullopt},
      {"1..2", {1, 0, 2}, std::nullopt},
      {"18446744073709551616.1", {0, 1}, std::nullopt},
      {"2.0-rc.1-b", {2, 0}, "rc.1-b"},
      {"2.0-", {2, 0}, ""},
      {"", {0}, std::nullopt},
  };
  for (const Case& c : cases) {
    ParsedVersion v = parse_version(c.text);
    EXPECT_EQ(v.numbers, c.numbers) << c.text;
    EXPECT_EQ(v.tag, c.tag) << c.text;
  }
}

TEST(VersionIsNewer, ComparesNumbersThenPreReleases) {
  struct Case {
    const char* candidate;
    const char* current;
    bool newer;
  } cases[] = {
      {"1.2", "1.2.0", false},
      {"v1.3.0", "1.2.9", true},
      {"1.2.9", "1.3", false},
      {"1.10", "1.9", true},
      {"1.x", "1.0", false},
      {"1.2.0", "1.2.0-beta", true},
      {"1.2.0-beta", "1.2.0", false},
      {"1.2.0", "1.2.0", false},
      // Pre-release identifiers: numbers by value, below words; more of them is later.
      {"1.2.0-beta.10", "1.2.0-beta.2", true},
      {"1.2.0-beta.2", "1.2.0-beta.10", false},
      {"1.2.0-beta", "1.2.0-alpha.9", true},
      {"1.2.0-alpha.1", "1.2.0-alpha", true},
      {"1.2.0-alpha", "1.2.0-alpha.1", false},
      {"1.2.0-alpha.beta", "1.2.0-alpha.1", true},
      {"1.2.0-rc.1", "1.2.0-rc.01", false},
      {"1.2.0-rc.99999999999999999999999", "1.2.0-rc.99999999999999999999998", true},
      {"1.2.0-beta", "1.2.0-", true},
      {"1.2.0-Beta", "1.2.0-beta", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(version_is_newer(c.candidate, c.current), c.newer)
        << c.candidate << " vs " << c.current;
}

TEST(CustomShortcutKeys, SecondaryBecomesCtrl) {
  struct Case {
    const char* keys;
    const char* bound;
  } cases[] = {
      {"secondary-shift-p", "ctrl-shift-p"},
      {"secondaryx-p", "secondaryx-p"},
      {"alt-secondary", "alt-ctrl"},
      {"secondary--", "ctrl--"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(custom_shortcut_keys(c.keys), c.bound);
}

TEST(BindCustomShortcut, BindsThePlatformKeysOrGivesTheParseError) {
  auto bound = bind_custom_shortcut("secondary-shift-p", toolkit::NoAction{});
  ASSERT_TRUE(bound.has_value()) << bound.error().text;
  auto expected = toolkit::Keystroke::parse("ctrl-shift-p");
  ASSERT_TRUE(expected.has_value());
  EXPECT_TRUE(bound->keystroke().same_keys(*expected));
  EXPECT_FALSE(bound->context().has_value());
  EXPECT_TRUE(bound->is_no_action());

  auto broken = bind_custom_shortcut("ctrl-", toolkit::NoAction{});
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error(), toolkit::Keystroke::parse("ctrl-").error());
}

}  // namespace
}  // namespace kestrov_ide::settings
