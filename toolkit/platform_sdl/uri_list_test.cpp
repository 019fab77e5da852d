#include "toolkit/platform_sdl/uri_list.h"

#include <gtest/gtest.h>

namespace toolkit::sdl {
namespace {

using Paths = std::vector<std::string>;

TEST(FileUri, PathsSurviveTheRoundTripWithEveryByteThatNeedsEscaping) {
  struct Case {
    std::string path, uri;
  };
  for (const auto& [path, uri] : std::vector<Case>{
           {"/tmp/a.txt", "file:///tmp/a.txt"},
           {"/home/u/My Files/50%#1?.png", "file:///home/u/My%20Files/50%25%231%3F.png"},
           {"/tmp/ảnh chụp.png", "file:///tmp/%E1%BA%A3nh%20ch%E1%BB%A5p.png"},
           {"/a\nb", "file:///a%0Ab"},
       }) {
    EXPECT_EQ(file_uri(path), uri);
    EXPECT_EQ(path_of_file_uri(uri), path) << uri;
  }
}

TEST(FileUri, OnlyLocalFileUrisWithSoundEscapesArePaths) {
  EXPECT_EQ(path_of_file_uri("file://localhost/etc/hosts"), "/etc/hosts");
  EXPECT_EQ(path_of_file_uri("FILE:///etc/hosts"), "/etc/hosts");
  EXPECT_EQ(path_of_file_uri("file:///a%2fb"), "/a/b");
  for (const char* refused : {"https://example.com/a", "file://server/share/a", "file:relative",
                              "file:///a%2", "file:///a%G0", "file:///a%00b", "file://", ""}) {
    EXPECT_EQ(path_of_file_uri(refused), std::nullopt) << refused;
  }
}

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
