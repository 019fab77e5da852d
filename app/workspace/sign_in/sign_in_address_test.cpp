#include "app/workspace/sign_in/sign_in_address.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::sign_in {
namespace {

TEST(SignInAddress, OpensHttpsAnywhereAndHttpOnlyToThisComputer) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://auth.kestrov.example/login?state=x#y", true},
      {"HTTPS://auth.kestrov.example", true},
      {"https://user@auth.kestrov.example:8443/", true},
      {"https://[2001:db8::1]/cb", true},
      {"http://localhost:1455/callback", true},
      {"http://LOCALHOST/", true},
      {"http://127.0.0.1:8080/cb?code=1", true},
      {"http://127.255.3.4", true},
      {"http://[::1]:9000/", true},
      {"http://user:pw@127.0.0.1/", true},
      // Plain http to another host, or one dressed up as this computer.
      {"http://auth.kestrov.example/login", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://localhost.evil.example/", false},
      {"http://evil.example/@127.0.0.1", false},
      {"http://127.0.0.1@evil.example/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.01/", false},
      {"http://127.0.0/", false},
      {"http://127.0.0.256/", false},
      {"http://[::2]/", false},
      {"http://0x7f.0.0.1/", false},
      {"http://%31%32%37.0.0.1/", false},
      // Other schemes and broken addresses.
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://auth.kestrov.example/", false},
      {"https:auth.kestrov.example", false},
      {"https://", false},
      {"https:///path", false},
      {"https://[::1/", false},
      {"https://host:port/", false},
      {"auth.kestrov.example", false},
      {"", false},
      // Characters that openers and browsers split or read differently.
      {"https://auth.kestrov.example/ --new-window", false},
      {" https://auth.kestrov.example/", false},
      {"https://auth.kestrov.example/\n", false},
      {"http://127.0.0.1\\@evil.example/", false},
      {"https://auth.kestrov.example/\x7f", false},
  };
  for (const auto& [address, open] : cases) {
    auto checked = checked_sign_in_address(address);
    EXPECT_EQ(checked.has_value(), open) << address;
    if (checked) {
      EXPECT_EQ(*checked, address);
    }
  }
}

TEST(SignInAddress, RefusalNamesTheAddressInBothLanguages) {
  bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = true;
  auto en = checked_sign_in_address("http://evil.example/");
  ASSERT_FALSE(en);
  EXPECT_EQ(en.error().text,
            "Did not open the sign-in address http://evil.example/: only https, or http to this "
            "computer, is allowed.");
  kestrov_kernel::UI_ENGLISH = false;
  auto vi = checked_sign_in_address("http://evil.example/");
  ASSERT_FALSE(vi);
  EXPECT_EQ(vi.error().text,
            "Không mở địa chỉ đăng nhập http://evil.example/: chỉ mở được https, hoặc http tới "
            "chính máy này.");
  kestrov_kernel::UI_ENGLISH = english;
}

}  // namespace
}  // namespace kestrov_ide::workspace::sign_in
