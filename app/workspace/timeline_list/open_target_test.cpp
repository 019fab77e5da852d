#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/workspace/timeline_list/open_target.h"
#include "app/workspace/timeline_list/shown_session.h"
#include "kernel/testing_dir.h"

namespace kestrov_ide::workspace::timeline_list {
namespace {

TEST(TimelineOpenTarget, WebAddressesAndExistingFilesOnly) {
  kestrov_kernel::TempDir dir;
  const std::filesystem::path report = dir.path() / "my report.pdf";
  std::ofstream(report) << "pdf";
  std::filesystem::create_directories(dir.path() / "folder");
  const std::string report_uri = "file://" + dir.path().string() + "/my%20report.pdf";

  struct Case {
    std::string target;
    std::optional<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"https://example.com/a?b#c", "https://example.com/a?b#c"},
      {"HTTP://example.com", "HTTP://example.com"},
      {report.string(), report_uri},
      {"my report.pdf", report_uri},  // under the project folder
      {report_uri, report_uri},
      {"https://", std::nullopt},
      {"https://example.com/a b", std::nullopt},
      {"https://example.com\\@evil", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"ftp://example.com/file", std::nullopt},
      {"smb://host/share", std::nullopt},
      {(dir.path() / "missing.pdf").string(), std::nullopt},
      {(dir.path() / "folder").string(), std::nullopt},
      {"", std::nullopt},
      {"-n", std::nullopt},
  };
  for (const Case& c : cases) {
    auto checked = checked_open_target(c.target, dir.path());
    if (c.opened) {
      ASSERT_TRUE(checked.has_value()) << c.target << ": " << checked.error().text;
      EXPECT_EQ(*checked, *c.opened);
    } else {
      EXPECT_FALSE(checked.has_value()) << c.target;
    }
  }
  // Without a project folder a relative path names nothing.
  EXPECT_FALSE(checked_open_target("my report.pdf", std::nullopt).has_value());
}

TEST(TimelineShownSession, TheSessionLeftShowsWhileTheNewOneLoads) {
  const auto open_only = [](std::set<std::string> open) {
    return [open](std::string_view key) { return open.contains(std::string(key)); };
  };
  // Loading right after a switch: the session left, until the new state is there.
  EXPECT_EQ(shown_session({.current = "new",
                           .previous = "old",
                           .current_loading = true,
                           .is_open = open_only({"old"})}),
            "old");
  EXPECT_EQ(shown_session({.current = "new",
                           .previous = "old",
                           .current_loading = true,
                           .is_open = open_only({"old", "new"})}),
            "new");
  // The hand-off time ran out (no previous kept): the new session, even while it loads.
  EXPECT_EQ(
      shown_session({.current = "new", .current_loading = true, .is_open = open_only({"old"})}),
      "new");
  EXPECT_EQ(shown_session({.current = "new",
                           .previous = "gone",
                           .current_loading = true,
                           .is_open = open_only({})}),
            "new");
  // A draft tab shows the session started from it once that session is open.
  EXPECT_EQ(shown_session({.draft_bound = "started", .is_open = open_only({"started"})}),
            "started");
  EXPECT_EQ(shown_session({.draft_bound = "started", .is_open = open_only({})}), std::nullopt);
  EXPECT_EQ(shown_session({.is_open = open_only({"x"})}), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide::workspace::timeline_list
