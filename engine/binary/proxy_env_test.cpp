#include "engine/binary/proxy_env.h"

#include "kernel/testing_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace kestrov_ide_engine::binary {
namespace {

TEST(ProxyEnvForSettings, UrlAsStoredAndTheBypassListWithTheFixedHostsFirst) {
  net::ProxySettings settings{" http://me:pw@proxy:3128 ", "Intranet; LOCALHOST ,10.0.0.0/8\t"};
  const std::string bypass = "localhost,127.0.0.1,::1,Intranet,10.0.0.0/8";
  const std::string url = " http://me:pw@proxy:3128 ";
  EXPECT_EQ(proxy_env_for_settings(settings), (EnvPairs{{"HTTPS_PROXY", url},
                                                        {"https_proxy", url},
                                                        {"HTTP_PROXY", url},
                                                        {"http_proxy", url},
                                                        {"ALL_PROXY", url},
                                                        {"all_proxy", url},
                                                        {"NO_PROXY", bypass},
                                                        {"no_proxy", bypass}}));
  EXPECT_TRUE(proxy_env_for_settings(std::nullopt).empty());
}

TEST(ProxyEnvForSettings, RepeatedBypassEntriesKeepTheirFirstForm) {
  auto pairs = proxy_env_for_settings(net::ProxySettings{"http://p", "a.example A.EXAMPLE ::1"});
  EXPECT_EQ(pairs.at(6).second, "localhost,127.0.0.1,::1,a.example");
}

TEST(BypassesProxy, Rules) {
  struct Case {
    const char* host;
    const char* bypass;
    bool direct;
  };
  const Case cases[] = {
      {"localhost", "", true},
      {"LOCALHOST", "", true},
      {"[::1]", "", true},
      {"127.0.0.1", "", true},
      {"example.com", "", false},
      {"anything.test", "*", true},
      {"example.com", "*.example.com", true},
      {"api.example.com", "*.example.com", true},
      {"a.b.example.com", "*.*.example.com", true},
      {"badexample.com", "*.example.com", false},
      {"api.example.com", ".example.com", true},
      {"API.Example.COM", "EXAMPLE.com", true},
      {"example.org", "foo.com,,;  example.org", true},
      {"10.1.2.3", "10.0.0.0/8", true},
      {"11.1.2.3", "10.0.0.0/8", false},
      {"10.1.2.3", "10.0.0.0/+8", true},
      {"10.1.2.3", "10.0.0.0/33", false},
      {"10.1.2.3", "10.0.0.0/x", false},
      {"10.1.2.3", "10.0.0.0/", false},
      {"10.1.2.3", "nonsense/8", false},
      {"8.8.8.8", "0.0.0.0/0", true},
      {"[FE80::1]", "fe80::/10", true},
      {"fe80::1", "fe80::/129", false},
      {"10.1.2.3", "::/0", false},
      {"10.1.2.3", "10.1.2.3", true},
      {"host.net", "host.net/8", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bypasses_proxy(c.host, c.bypass), c.direct) << c.host << " | " << c.bypass;
  }
}

TEST(ProxyForUrl, SettingsDecideAlone) {
  kestrov_kernel::ScopedEnv env({{"HTTPS_PROXY", "http://env:1"}, {"NO_PROXY", "*"}});
  net::ProxySettings settings{"http://set:2", "internal.test"};
  EXPECT_EQ(proxy_for_url(settings, "https", "example.com"), "http://set:2");
  EXPECT_EQ(proxy_for_url(settings, "https", "internal.test"), std::nullopt);
  EXPECT_EQ(proxy_for_url(settings, "http", "localhost"), std::nullopt);
}

TEST(ProxyForUrl, WithoutSettingsTheStandardVariablesDecide) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;
    const char* scheme;
    const char* host;
    std::optional<std::string> proxy;
  };
  const auto none = std::optional<std::string>();
  const std::initializer_list<std::pair<const char*, const char*>> cleared = {
      {"HTTPS_PROXY", nullptr}, {"https_proxy", nullptr}, {"HTTP_PROXY", nullptr},
      {"http_proxy", nullptr},  {"ALL_PROXY", nullptr},   {"all_proxy", nullptr},
      {"NO_PROXY", nullptr},    {"no_proxy", nullptr}};
  const Case cases[] = {
      {"nothing set", {}, "https", "example.com", none},
      {"https variable for https", {{"https_proxy", "http://s:1"}}, "https", "h", "http://s:1"},
      {"only https selects the https variables", {{"HTTPS_PROXY", "http://s:1"}}, "wss", "h", none},
      {"all_proxy as the fallback",
       {{"HTTPS_PROXY", "http://s:1"}, {"all_proxy", "socks5://a:1"}},
       "wss",
       "h",
       "socks5://a:1"},
      {"a blank variable is skipped, the next used untrimmed",
       {{"HTTP_PROXY", "  "}, {"http_proxy", " http://p:1"}},
       "http",
       "h",
       " http://p:1"},
      {"invalid UTF-8 is skipped", {{"HTTP_PROXY", "http://\xff"}}, "http", "h", none},
      {"no_proxy bypasses",
       {{"HTTP_PROXY", "http://p:1"}, {"NO_PROXY", " "}, {"no_proxy", "*.corp"}},
       "http",
       "git.corp",
       none},
      {"the fixed hosts go direct", {{"HTTP_PROXY", "http://p:1"}}, "http", "127.0.0.1", none},
  };
  for (const auto& c : cases) {
    // Every name a case sets is among the cleared ones, which are put back afterwards.
    kestrov_kernel::ScopedEnv clear(cleared);
    for (auto [name, value] : c.env) ::setenv(name, value, 1);
    EXPECT_EQ(proxy_for_url(std::nullopt, c.scheme, c.host), c.proxy) << c.name;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
