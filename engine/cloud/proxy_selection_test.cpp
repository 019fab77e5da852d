#include "engine/cloud/proxy_selection.h"

#include "kernel/testing_env.h"

#include <gtest/gtest.h>

namespace kestrov_ide_engine::cloud {
namespace {

using net::ProxySettings;

// Every proxy variable unset, so the environment of the machine running the tests never counts.
kestrov_kernel::ScopedEnv no_proxy_env() {
  return {{"HTTPS_PROXY", nullptr}, {"https_proxy", nullptr}, {"HTTP_PROXY", nullptr},
          {"http_proxy", nullptr},  {"ALL_PROXY", nullptr},   {"all_proxy", nullptr},
          {"NO_PROXY", nullptr},    {"no_proxy", nullptr}};
}

std::string chosen(const ProxyChoice& choice) {
  if (auto* proxy = std::get_if<ProxyUrl>(&choice)) return proxy->text();
  if (std::holds_alternative<UnusableProxy>(choice)) return "unusable";
  return "direct";
}

TEST(ProxyUrlTest, ReadsTextsAsTheProxyTheyName) {
  struct Case {
    std::string text;
    std::string expected;  // the URL handed to the connection, or "error"
  };
  const Case cases[] = {
      {"proxy.lan:3128", "http://proxy.lan:3128"},
      {"10.0.0.1:8080", "http://10.0.0.1:8080"},
      {"proxy.lan", "http://proxy.lan:80"},
      {"HTTP://Proxy.LAN:3128/", "http://proxy.lan:3128"},
      {"https://proxy.lan", "https://proxy.lan:443"},
      {"user:pass@proxy.lan:3128", "http://user:pass@proxy.lan:3128"},
      {"http://me:secret@proxy.lan:3128", "http://me:secret@proxy.lan:3128"},
      {"socks5://proxy.lan", "socks5://proxy.lan:1080"},
      {"socks5h://proxy.lan:9050", "socks5h://proxy.lan:9050"},
      {"socks4a://proxy.lan", "socks4a://proxy.lan:1080"},
      {"[::1]:3128", "http://[::1]:3128"},
      {"http://[fe80::1]", "http://[fe80::1]:80"},
      {"  proxy.lan:3128 ", "http://proxy.lan:3128"},
      {"http://[::1:3128", "error"},
      {"[::1", "error"},
      {"http://proxy.lan:99999", "error"},
      {"http://proxy.lan:31x8", "error"},
      {"http://", "error"},
      {"http://pro xy.lan:3128", "error"},
      {"", "error"},
  };
  for (const auto& c : cases) {
    auto url = read_proxy_url(c.text);
    EXPECT_EQ(url ? url->text() : "error", c.expected) << "text: " << c.text;
  }
}

TEST(SelectProxyTest, SettingsDecideWhenPresent) {
  auto env = no_proxy_env();
  kestrov_kernel::ScopedEnv ignored{{"HTTPS_PROXY", "http://env-proxy:1"}};
  const ProxySettings settings{"proxy.lan:3128", "*.internal.lan, 10.0.0.0/8"};
  struct Case {
    std::optional<ProxySettings> settings;
    ProxyDestination destination;
    std::string expected;
  };
  const Case cases[] = {
      {settings, {"https", "api.example.com", std::nullopt}, "http://proxy.lan:3128"},
      {settings, {"http", "api.example.com", 8080}, "http://proxy.lan:3128"},
      {settings, {"https", "git.internal.lan", std::nullopt}, "direct"},
      {settings, {"https", "10.1.2.3", std::nullopt}, "direct"},
      {settings, {"https", "localhost", std::nullopt}, "direct"},
      {settings, {"https", "127.0.0.1", std::nullopt}, "direct"},
      {settings, {"https", "::1", std::nullopt}, "direct"},
      {settings, {"https", std::nullopt, std::nullopt}, "http://proxy.lan:3128"},
      {ProxySettings{"socks5://proxy.lan", ""},
       {"https", "a.example", std::nullopt},
       "socks5://proxy.lan:1080"},
      {ProxySettings{"http://[proxy.lan:3128", ""},
       {"https", "a.example", std::nullopt},
       "unusable"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(chosen(select_proxy_with(c.settings, c.destination)), c.expected)
        << (c.settings ? c.settings->url : "no settings") << " -> "
        << c.destination.host.value_or("(no host)");
  }
}

TEST(SelectProxyTest, WithoutSettingsTheEnvironmentDecidesPerScheme) {
  auto env = no_proxy_env();
  const ProxyDestination https{"https", "api.example.com", std::nullopt};
  const ProxyDestination http{"http", "api.example.com", std::nullopt};

  EXPECT_EQ(chosen(select_proxy_with(std::nullopt, https)), "direct");
  {
    kestrov_kernel::ScopedEnv lower{{"https_proxy", "secure.lan:3128"}};
    EXPECT_EQ(chosen(select_proxy_with(std::nullopt, https)), "http://secure.lan:3128");
    EXPECT_EQ(chosen(select_proxy_with(std::nullopt, http)), "direct");
  }
  {
    kestrov_kernel::ScopedEnv all{{"ALL_PROXY", "socks5://all.lan"}, {"NO_PROXY", "example.com"}};
    EXPECT_EQ(chosen(select_proxy_with(std::nullopt, http)), "direct");
    EXPECT_EQ(chosen(select_proxy_with(std::nullopt, {"http", "other.org", std::nullopt})),
              "socks5://all.lan:1080");
  }
}

TEST(SelectProxyTest, FollowsTheCurrentSettings) {
  auto env = no_proxy_env();
  const ProxyDestination destination{"https", "api.example.com", std::nullopt};
  net::set_proxy_settings(ProxySettings{"first.lan:1", ""});
  EXPECT_EQ(chosen(select_proxy(destination)), "http://first.lan:1");
  net::set_proxy_settings(ProxySettings{"second.lan:2", ""});
  EXPECT_EQ(chosen(select_proxy(destination)), "http://second.lan:2");
  net::set_proxy_settings(std::nullopt);
  EXPECT_EQ(chosen(select_proxy(destination)), "direct");
}

}  // namespace
}  // namespace kestrov_ide_engine::cloud
