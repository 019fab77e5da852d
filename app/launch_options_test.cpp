#include "app/launch_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "kernel/testing_dir.h"

namespace kestrov_ide {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

TEST(CommandLineTest, ReadsOptionsAndTheFirstCandidate) {
  struct Case {
    Args args;
    std::optional<std::string> prompt;
    bool plugin_hot;
    std::optional<std::string> plugin_dir;
    std::optional<std::string> candidate;
  };
  const Case cases[] = {
      {{}, {}, false, {}, {}},
      {{"-p", "fix it"}, "fix it", false, {}, {}},
      {{"--prompt", " padded "}, " padded ", false, {}, {}},
      {{"-p", "  "}, {}, false, {}, {}},
      {{"-p", "one", "-p", "two"}, "two", false, {}, {}},
      {{"-p", "one", "-p"}, {}, false, {}, {}},
      // The value is consumed: it never becomes the candidate, also when it looks like one.
      {{"-p", "/tmp", "b"}, "/tmp", false, {}, "b"},
      {{"--prompt=hello"}, {}, false, {}, "--prompt=hello"},
      {{"--plugin-hot", "a", "b"}, {}, true, {}, "a"},
      {{"--plugin-dir", "x", "--plugin-dir", "y"}, {}, false, "y", {}},
      {{"--plugin-dir", "x", "--plugin-dir"}, {}, false, {}, {}},
      {{"--foo", "/project"}, {}, false, {}, "--foo"},
      {{"x", "--harness-sandbox"}, {}, false, {}, "x"},
      {{"-P", "y"}, {}, false, {}, "-P"},
      {{"-p", "bad \xff byte"}, "bad \xEF\xBF\xBD byte", false, {}, {}},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    CommandLine line = read_command_line(c.args);
    EXPECT_EQ(line.options.prompt, c.prompt) << shown;
    EXPECT_EQ(line.options.plugin_hot, c.plugin_hot) << shown;
    EXPECT_EQ(line.options.plugin_dir,
              c.plugin_dir ? std::optional<fs::path>(*c.plugin_dir) : std::nullopt)
        << shown;
    EXPECT_EQ(line.candidate, c.candidate ? std::optional<fs::path>(*c.candidate) : std::nullopt)
        << shown;
  }
}

TEST(CommandLineTest, PluginDirKeepsBytesThatAreNoText) {
  CommandLine line = read_command_line({"--plugin-dir", "/tmp/\xff"});
  EXPECT_EQ(line.options.plugin_dir->native(), "/tmp/\xff");
}

// A tree:  root/repo/.git  root/repo/a/b/c/file.txt  root/loose/file.txt  root/gitfile/.git
// (a file, as in a linked work tree)  root/gitfile/x.txt
class LaunchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "repo/.git");
    fs::create_directories(root() / "repo/a/b/c");
    fs::create_directories(root() / "loose");
    fs::create_directories(root() / "gitfile");
    touch(root() / "repo/a/b/c/file.txt");
    touch(root() / "loose/file.txt");
    touch(root() / "gitfile/.git");
    touch(root() / "gitfile/x.txt");
  }
  static void touch(const fs::path& path) { std::ofstream(path) << "x"; }
  fs::path root() const { return fs::canonical(dir_.path()); }

  LaunchOptions resolve(std::optional<fs::path> candidate, std::vector<std::string> recent = {}) {
    LaunchOptions options;
    resolve_launch_folder(options, candidate, recent);
    return options;
  }

  kestrov_kernel::TempDir dir_;
};

TEST_F(LaunchFolderTest, OpensTheRightFolderAndFile) {
  struct Case {
    std::optional<fs::path> candidate;
    std::vector<std::string> recent;
    std::optional<fs::path> folder;
    std::optional<fs::path> file;
  };
  const fs::path r = root();
  const Case cases[] = {
      {r / "loose", {}, r / "loose", {}},
      {r / "repo/a/b/c/file.txt", {}, r / "repo", r / "repo/a/b/c/file.txt"},
      {r / "repo/a/b/../b/c/file.txt", {}, r / "repo", r / "repo/a/b/c/file.txt"},
      // Outside any work tree the file's own folder opens.
      {r / "loose/file.txt", {}, r / "loose", r / "loose/file.txt"},
      {r / "gitfile/x.txt", {}, r / "gitfile", r / "gitfile/x.txt"},
      // Odd candidates open nothing, and the recent list is not asked.
      {r / "missing", {(r / "loose").string()}, {}, {}},
      {fs::path("--prompt=hello"), {(r / "loose").string()}, {}, {}},
      {fs::path("/dev/null"), {(r / "loose").string()}, {}, {}},
      // No candidate: the first recent folder, while it still is one.
      {{}, {(r / "repo").string(), (r / "loose").string()}, r / "repo", {}},
      {{}, {(r / "gone").string(), (r / "loose").string()}, {}, {}},
      {{}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    LaunchOptions options = resolve(c.candidate, c.recent);
    std::string shown = c.candidate ? c.candidate->string() : "(none)";
    EXPECT_EQ(options.file, c.file) << shown;
    EXPECT_EQ(options.folder, c.folder) << shown;
  }
}

TEST_F(LaunchFolderTest, RelativeFolderStaysRelative) {
  std::error_code ec;
  fs::path before = fs::current_path();
  fs::current_path(root());
  LaunchOptions options = resolve(fs::path("loose"));
  fs::current_path(before, ec);
  EXPECT_EQ(options.folder, fs::path("loose"));
}

}  // namespace
}  // namespace kestrov_ide
