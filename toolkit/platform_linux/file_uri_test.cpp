#include "toolkit/platform_linux/file_uri.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace toolkit::platform_linux {
namespace {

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

TEST(FileUri, FileAddressesRoundTripWithEscapes) {
  std::filesystem::path path = "/tmp/a dir/ü #1%.txt";
  auto uri = file_uri(path.native());
  EXPECT_EQ(uri, "file:///tmp/a%20dir/%C3%BC%20%231%25.txt");
  EXPECT_EQ(path_of_file_uri(uri).value(), path);
  EXPECT_FALSE(path_of_file_uri("https://example.com/x").has_value());
}

}  // namespace
}  // namespace toolkit::platform_linux
