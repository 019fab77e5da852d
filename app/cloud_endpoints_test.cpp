#include "app/cloud_endpoints.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>

#include "kernel/bilingual.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide {
namespace {

using kestrov_kernel::ScopedEnv;

TEST(CloudEndpointsTest, AddressesComeFromTheEnvironmentOrTheBuiltInHosts) {
  struct Case {
    const char* api;
    const char* site;
    std::string_view want_api;
    std::string_view want_site;
  };
  const Case cases[] = {
      {nullptr, nullptr, DEFAULT_API_BASE, DEFAULT_SITE_BASE},
      {"   ", "\t", DEFAULT_API_BASE, DEFAULT_SITE_BASE},
      {"https://staging.example/", " https://site.example ", "https://staging.example/",
       " https://site.example "},
      {"bad \xff", nullptr, DEFAULT_API_BASE, DEFAULT_SITE_BASE},
      // Plain http only to this computer, where the tests' own servers listen.
      {"http://127.0.0.1:8123", nullptr, "http://127.0.0.1:8123", DEFAULT_SITE_BASE},
      {"http://localhost", nullptr, "http://localhost", DEFAULT_SITE_BASE},
      {"HTTP://LocalHost:9/x", nullptr, "HTTP://LocalHost:9/x", DEFAULT_SITE_BASE},
      {"http://[::1]:80/", nullptr, "http://[::1]:80/", DEFAULT_SITE_BASE},
      {"http://api.example.com", nullptr, DEFAULT_API_BASE, DEFAULT_SITE_BASE},
      {"http://localhost.evil.example", nullptr, DEFAULT_API_BASE, DEFAULT_SITE_BASE},
      {"http://127.0.0.1@evil.example", nullptr, DEFAULT_API_BASE, DEFAULT_SITE_BASE},
      {"http://user@localhost:1", nullptr, "http://user@localhost:1", DEFAULT_SITE_BASE},
  };
  for (const Case& c : cases) {
    ScopedEnv env{{"KESTROV_API", c.api}, {"KESTROV_SITE", c.site}, {"COMPUTERNAME", "box"}};
    auto config = read_cloud_endpoints();
    EXPECT_EQ(config.api_base, c.want_api) << (c.api ? c.api : "(unset)");
    EXPECT_EQ(config.site_base, c.want_site) << (c.site ? c.site : "(unset)");
  }
}

TEST(CloudEndpointsTest, RefusedPlainAddressIsLogged) {
  ScopedEnv env{{"KESTROV_API", "http://api.example.com"}, {"COMPUTERNAME", "box"}};
  kestrov_kernel::log::Capture logs;
  EXPECT_EQ(read_cloud_endpoints().api_base, DEFAULT_API_BASE);
  EXPECT_EQ(logs.count(kestrov_kernel::log::Level::Warn, "http://api.example.com"), 1u);
}

TEST(CloudEndpointsTest, DefaultsAreSecureAndBare) {
  for (std::string_view base : {DEFAULT_API_BASE, DEFAULT_SITE_BASE}) {
    EXPECT_TRUE(base.starts_with("https://")) << base;
    EXPECT_FALSE(base.ends_with("/")) << base;
    EXPECT_EQ(base.find('/', 8), std::string_view::npos) << base;
  }
}

TEST(CloudEndpointsTest, LanguageVersionAndChatFolderFollowTheRun) {
  kestrov_kernel::TempDir home;
  ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}, {"COMPUTERNAME", "box"}};
  bool english = kestrov_kernel::UI_ENGLISH.load();
  kestrov_kernel::UI_ENGLISH = false;
  auto vietnamese = read_cloud_endpoints();
  kestrov_kernel::UI_ENGLISH = true;
  auto config = read_cloud_endpoints();
  kestrov_kernel::UI_ENGLISH = english;
  EXPECT_EQ(vietnamese.language, "vi");
  EXPECT_EQ(config.language, "en");
  EXPECT_EQ(config.version, "1.0.32");
  EXPECT_EQ(config.device_name, "box");
  EXPECT_EQ(config.chat_dir, home.path() / "ide" / "chat");
}

TEST(DeviceNameTest, ComputerNameWinsEvenWhenBlank) {
  ScopedEnv env{{"COMPUTERNAME", ""}, {"PATH", "/nonexistent"}};
  EXPECT_EQ(device_name(), "");
}

TEST(DeviceNameTest, AsksHostnameWithoutItsLineBreak) {
  ScopedEnv env{{"COMPUTERNAME", nullptr}};
  char name[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(::gethostname(name, sizeof name), 0);
  EXPECT_EQ(device_name(), name);
}

TEST(DeviceNameTest, NoHostnameProgramGivesComputer) {
  kestrov_kernel::TempDir empty;
  ScopedEnv env{{"COMPUTERNAME", nullptr}, {"PATH", empty.path().c_str()}};
  EXPECT_EQ(device_name(), "Computer");
}

}  // namespace
}  // namespace kestrov_ide
