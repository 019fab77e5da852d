#include "toolkit/platform_sdl/uri_list.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

using Paths = std::vector<std::string>;

TEST(UriList, ListsKeepTheirLocalFilesAndSkipEverythingElse) {
  Paths paths{"/tmp/a b", "/tmp/c"};
  EXPECT_EQ(format_uri_list(paths), "file:///tmp/a%20b\r\nfile:///tmp/c\r\n");
  EXPECT_EQ(parse_uri_list(format_uri_list(paths)), paths);
  EXPECT_EQ(parse_uri_list("# dragged from a browser\r\nhttps://x.org/a\nfile:///tmp/c\n\n"
                           "file://host/d\r\nfile:///e"),
            (Paths{"/tmp/c", "/e"}));
  EXPECT_EQ(parse_uri_list(""), Paths{});
}

TEST(CopiedFiles, TheFileManagersFormHasACopyOrCutLineFirst) {
  Paths paths{"/tmp/a b", "/tmp/c"};
  EXPECT_EQ(format_copied_files(paths), "copy\nfile:///tmp/a%20b\nfile:///tmp/c");
  EXPECT_EQ(parse_copied_files(format_copied_files(paths)), paths);
  EXPECT_EQ(parse_copied_files("cut\nfile:///x\n"), Paths{"/x"});
  EXPECT_EQ(parse_copied_files("file:///only"), Paths{"/only"}) << "no action line";
  EXPECT_EQ(parse_copied_files("copy"), Paths{});
}

}  // namespace
}  // namespace toolkit::sdl
