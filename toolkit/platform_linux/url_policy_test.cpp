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
  EXPECT_NE(check_openable_url("ssh://host").error().text.find("\"ssh:\""), std::string::npos);
}

}  // namespace
}  // namespace toolkit::platform_linux
