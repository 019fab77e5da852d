#include "engine/binary/core_executable.h"

#include "kernel/testing_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrov_ide_engine::binary {
namespace {

namespace fs = std::filesystem;

class CoreExecutableFixture : public ::testing::Test {
 protected:
  fs::path file(const fs::path& relative, bool executable) {
    fs::path path = dir_.path() / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    fs::permissions(path, executable ? fs::perms(0755) : fs::perms(0644));
    return path;
  }
  std::string at(const char* relative) const { return (dir_.path() / relative).string(); }

  kestrov_kernel::TempDir dir_;
};

TEST_F(CoreExecutableFixture, AConfiguredPathIsCheckedAndUsedAsItIs) {
  file("bin/KESTROV-nightly.sh", true);
  file("bin/kestrov", false);
  file("bin/tool", true);
  fs::create_directories(dir_.path() / "dir/kestrov");
  CoreSearchPlaces places{std::nullopt, "", dir_.path().string()};
  using Kind = CoreLocateError::Kind;
  struct Case {
    std::string configured;
    std::optional<Kind> error;
    std::string text;
  };
  const Case cases[] = {
      {"  " + at("bin/KESTROV-nightly.sh") + "\n", std::nullopt, ""},
      {"~/bin/KESTROV-nightly.sh", std::nullopt, ""},
      {"bin/kestrov", Kind::NotAbsolute, "the core path must be absolute: bin/kestrov"},
      {"~user/kestrov", Kind::NotAbsolute, "the core path must be absolute: ~user/kestrov"},
      {at("bin/tool"), Kind::WrongName, "the core binary must be named kestrov: " + at("bin/tool")},
      {at("bin/kestrov"), Kind::NotExecutable, "no executable file at " + at("bin/kestrov")},
      {at("dir/kestrov/"), Kind::NotExecutable, "no executable file at " + at("dir/kestrov/")},
      {at("missing/kestrov"), Kind::NotExecutable,
       "no executable file at " + at("missing/kestrov")},
  };
  for (const auto& c : cases) {
    auto found = locate_core_executable(c.configured, places);
    if (!c.error) {
      ASSERT_TRUE(found) << c.configured << ": " << found.error().text();
      EXPECT_EQ(found->path, dir_.path() / "bin/KESTROV-nightly.sh");
      EXPECT_EQ(found->source, 0);
      continue;
    }
    ASSERT_FALSE(found) << c.configured;
    EXPECT_EQ(found.error().kind, *c.error) << c.configured;
    EXPECT_EQ(found.error().text(), c.text);
  }
}

TEST_F(CoreExecutableFixture, TheSearchTakesTheFirstExecutableInOrder) {
  file("app/kestrov", false);  // beside the application, but not executable
  file("p2/kestrov", true);
  file("home/.local/bin/kestrov", true);
  CoreSearchPlaces places{dir_.path() / "app",
                          at("p1") + "::relative:" + at("p2") + ":" + at("p1") + "/", at("home")};
  auto found = locate_core_executable("  ", places);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, dir_.path() / "p2/kestrov");
  EXPECT_EQ(found->source, 2);

  places.path_list = "";
  found = locate_core_executable("", places);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->path, dir_.path() / "home/.local/bin/kestrov");
  EXPECT_EQ(found->source, 3);

  file("app/kestrov", true);
  found = locate_core_executable("", places);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->source, 1);
}

TEST_F(CoreExecutableFixture, NothingFoundCountsTheDistinctPlaces) {
  // app, p1 (listed twice), home/.local/bin, /opt/homebrew/bin, /usr/local/bin,
  // home/.cargo/bin; "/usr/local/bin" in the list is the same place as the fixed one.
  CoreSearchPlaces places{dir_.path() / "app", at("p1") + ":" + at("p1") + "//:/usr/local/bin",
                          at("home")};
  auto found = locate_core_executable("", places);
  ASSERT_FALSE(found);
  EXPECT_EQ(found.error().kind, CoreLocateError::Kind::NotInstalled);
  EXPECT_EQ(found.error().text(), "KESTROV CLI is not installed (looked in 6 places)");

  places.home.reset();
  EXPECT_EQ(locate_core_executable("", places).error().places, 4u);
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
