#include "toolkit/platform_linux/url_policy.h"

#include <gtest/gtest.h>

namespace toolkit::platform_linux {
namespace {

TEST(UrlPolicy, OpensOnlyWebMailAndFileAddresses) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://example.com/a?b=c", true},
      {"HTTP://example.com", true},
      {"mailto:someone@example.com", true},
      {"file:///home/u/notes.txt", true},
      {"javascript:alert(1)", false},
      {"ssh://host", false},
      {"smb://server/share", false},
      {"--help", false},
      {"/etc/passwd", false},
      {"", false},
      {"https://example.com/\nfile:///x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_openable_url(c.url).has_value(), c.allowed) << c.url;
  }
  EXPECT_NE(check_openable_url("ssh://host").error().find("\"ssh:\""), std::string::npos);
}

TEST(UrlPolicy, FileAddressesRoundTripWithEscapes) {
  std::filesystem::path path = "/tmp/a dir/ü #1%.txt";
  auto uri = file_uri(path);
  EXPECT_EQ(uri, "file:///tmp/a%20dir/%C3%BC%20%231%25.txt");
  EXPECT_EQ(path_from_file_uri(uri).value(), path);
  EXPECT_FALSE(path_from_file_uri("https://example.com/x").has_value());
}

}  // namespace
}  // namespace toolkit::platform_linux
