#include "engine/binary/path_compare.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::binary {
namespace {

// One splitter, two rule sets: the same path read as written and read resolved.
TEST(PathNames, AsWrittenKeepsDotDotAndALeadingDotResolvedFoldsThem) {
  struct Case {
    const char* path;
    const char* as_written;
    const char* resolved;
  } cases[] = {
      {"", "", ""},
      {"/", "/", "/"},
      {"//usr///bin//", "/usr/bin", "/usr/bin"},
      {"/usr/./bin/.", "/usr/bin", "/usr/bin"},
      {"./a/./b", "./a/b", "a/b"},
      {"././a", "./a", "a"},
      {"/./a", "/a", "/a"},
      {"a/../b", "a/../b", "b"},
      {"../a/..", "../a/..", ".."},
      {"a/../../b", "a/../../b", "../b"},
      {"/../a", "/../a", "/../a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(join_path_names(path_names_as_written(c.path)), c.as_written) << c.path;
    EXPECT_EQ(join_path_names(path_names_resolved(c.path)), c.resolved) << c.path;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
