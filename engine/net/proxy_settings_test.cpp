#include "engine/net/proxy_settings.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "kernel/fs.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide_engine::net {
namespace {

using kestrov_kernel::ScopedEnv;
using kestrov_kernel::TempDir;

class ProxySettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { set_proxy_settings(std::nullopt); }
  void TearDown() override { set_proxy_settings(std::nullopt); }

  std::filesystem::path file() const { return dir_.path() / "ide" / "network.json"; }
  void put(std::string_view text) const {
    ASSERT_TRUE(kestrov_kernel::write_file_atomic(file(), text).has_value());
  }
  unsigned mode() const {
    struct stat st {};
    if (::stat(file().c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
  }

  TempDir dir_;
  ScopedEnv env_{{"KESTROV_HOME", dir_.path().c_str()}};
};

TEST_F(ProxySettingsFile, ReadsTheFileByItsRules) {
  using P = ProxySettings;
  struct Case {
    const char* text;
    std::optional<P> read;
  } cases[] = {
      {R"({"url": "http://p:3128", "bypass": "localhost"})", P{"http://p:3128", "localhost"}},
      {" \n{\"url\": \"http://p:3128\"}\n ", P{"http://p:3128", ""}},
      {R"({"url": " http://p:1"})", P{" http://p:1", ""}},
      {R"({"bypass": "x"})", P{"", "x"}},
      {R"({"url": "http://p:1", "extra": {"a": [1, 2]}, "bypass": "b"})", P{"http://p:1", "b"}},
      {R"(["http://p:1", "b"])", P{"http://p:1", "b"}},
      {R"(["http://p:1"])", P{"http://p:1", ""}},
      {"[]", P{"", ""}},
      {R"({"url": "a", "url": "b"})", std::nullopt},
      {R"({"url": "a", "x": 1, "x": 2})", std::nullopt},
      {R"({"url": "a", "zz": 1, "zz": 2})", std::nullopt},
      {R"({"bypass": "b", "bypass": "b"})", std::nullopt},
      // A skipped value is not read, so a key repeated inside it does not count.
      {R"({"url": "a", "x": {"k": 1, "k": 2}})", P{"a", ""}},
      {R"({"url": "a"} x)", std::nullopt},
      {R"({"url": "a"}{})", std::nullopt},
      {R"({"url": 3128})", std::nullopt},
      {R"({"url": null})", std::nullopt},
      {R"(["a", "b", "c"])", std::nullopt},
      {R"(["a", 1])", std::nullopt},
      {R"("http://p:1")", std::nullopt},
      {"not json", std::nullopt},
      {"", std::nullopt},
      {"\xEF\xBB\xBF{\"url\": \"a\"}", std::nullopt},
  };
  for (const Case& c : cases) {
    put(c.text);
    EXPECT_EQ(read_proxy_settings(), c.read) << c.text;
  }
}

TEST_F(ProxySettingsFile, NoFileOrNoDataFolderMeansNoProxy) {
  EXPECT_EQ(read_proxy_settings(), std::nullopt);
  ScopedEnv none({{"KESTROV_HOME", nullptr}, {"HOME", nullptr}, {"USERPROFILE", nullptr}});
  EXPECT_EQ(read_proxy_settings(), std::nullopt);
}

TEST_F(ProxySettingsFile, UnreadableOrInvalidFileIsNamedInAWarningAndKept) {
  kestrov_kernel::log::Capture logs;
  EXPECT_EQ(read_proxy_settings(), std::nullopt);  // no file: nothing to say
  EXPECT_TRUE(logs.records().empty());

  put(R"({"url": "http://p:1"} trailing)");
  EXPECT_EQ(read_proxy_settings(), std::nullopt);
  EXPECT_EQ(logs.count(kestrov_kernel::log::Level::Warn, file().string() + " is not valid"), 1u);
  EXPECT_EQ(kestrov_kernel::read_file(file()).value(), R"({"url": "http://p:1"} trailing)");

  std::filesystem::remove(file());
  std::filesystem::create_directory(file());  // there, but no file to read
  EXPECT_EQ(read_proxy_settings(), std::nullopt);
  EXPECT_EQ(logs.count(kestrov_kernel::log::Level::Warn, file().string() + " could not be read"),
            1u);
  EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(ProxySettingsFile, BlankUrlIsNoProxyAndOtherValuesAreKeptAsTyped) {
  set_proxy_settings(ProxySettings{"http://p:1", "x"});
  set_proxy_settings(ProxySettings{"   ", "localhost"});
  EXPECT_EQ(proxy_settings_snapshot(), std::nullopt);

  set_proxy_settings(ProxySettings{"\t\u3000\n", ""});
  EXPECT_EQ(proxy_settings_snapshot(), std::nullopt);

  put(R"({"url": " http://p:1 ", "bypass": " a, b "})");
  set_proxy_settings(read_proxy_settings());
  EXPECT_EQ(proxy_settings_snapshot(), (ProxySettings{" http://p:1 ", " a, b "}));

  set_proxy_settings(std::nullopt);
  EXPECT_EQ(proxy_settings_snapshot(), std::nullopt);
}

TEST_F(ProxySettingsFile, WritesPrettyJsonThatReadsBack) {
  ProxySettings proxy{"http://me:secret@p:3128", "localhost,.corp"};
  ASSERT_TRUE(write_proxy_settings_file(proxy).has_value());
  EXPECT_EQ(kestrov_kernel::read_file(file()).value(),
            "{\n  \"url\": \"http://me:secret@p:3128\",\n  \"bypass\": \"localhost,.corp\"\n}");
  EXPECT_EQ(read_proxy_settings(), proxy);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "ide" / "network.json.tmp"));
}

TEST_F(ProxySettingsFile, TheFileIsTheOwnersAloneEvenWhenItExistedBefore) {
  ASSERT_TRUE(write_proxy_settings_file(ProxySettings{"http://me:pw@p:1", ""}).has_value());
  EXPECT_EQ(mode(), 0600u);

  put("{}");
  ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
  // A temporary left by an interrupted save must not widen the new file either.
  ASSERT_TRUE(kestrov_kernel::write_file_atomic(dir_.path() / "ide" / "network.json.tmp", "",
                                                {.mode = 0666})
                  .has_value());
  ASSERT_TRUE(write_proxy_settings_file(ProxySettings{"http://me:pw@p:2", ""}).has_value());
  EXPECT_EQ(mode(), 0600u);
  EXPECT_EQ(read_proxy_settings()->url, "http://me:pw@p:2");
}

TEST_F(ProxySettingsFile, NoneDeletesTheFileAndAMissingFileIsNoError) {
  ASSERT_TRUE(write_proxy_settings_file(ProxySettings{"http://p:1", ""}).has_value());
  ASSERT_TRUE(write_proxy_settings_file(std::nullopt).has_value());
  EXPECT_FALSE(std::filesystem::exists(file()));
  EXPECT_TRUE(write_proxy_settings_file(std::nullopt).has_value());
}

TEST_F(ProxySettingsFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  ASSERT_TRUE(write_proxy_settings_file(ProxySettings{"http://old:1", ""}).has_value());
  std::filesystem::create_directory(dir_.path() / "ide" / "network.json.tmp");
  auto result = write_proxy_settings_file(ProxySettings{"http://new:1", ""});
  ASSERT_FALSE(result.has_value());
  EXPECT_NE(result.error().text.find("network.json.tmp"), std::string::npos);
  EXPECT_EQ(read_proxy_settings()->url, "http://old:1");
}

TEST_F(ProxySettingsFile, ReadersAlwaysSeeOneWholeRecord) {
  const ProxySettings a{std::string(200, 'a'), std::string(300, 'A')};
  const ProxySettings b{std::string(500, 'b'), ""};
  std::atomic<bool> done = false;
  std::thread writer([&] {
    const std::optional<ProxySettings> values[] = {a, b, std::nullopt};
    for (int i = 0; i < 2000; ++i) set_proxy_settings(values[i % 3]);
    done = true;
  });
  std::size_t torn = 0;
  while (!done) {
    auto seen = proxy_settings_snapshot();
    if (seen && *seen != a && *seen != b) ++torn;
  }
  writer.join();
  EXPECT_EQ(torn, 0u);
}

TEST(ProxyUrlForDisplay, HidesThePasswordOnly) {
  struct Case {
    const char* url;
    const char* shown;
  } cases[] = {
      {"http://me:secret@proxy:3128", "http://me:•••@proxy:3128"},
      {"http://me:secret@proxy:3128/path?q=a@b", "http://me:•••@proxy:3128/path?q=a@b"},
      {"socks5://me@proxy:1080", "socks5://me@proxy:1080"},
      {"http://me:p@ss:w@proxy", "http://me:•••@proxy"},
      {"http://:pw@proxy", "http://:•••@proxy"},
      {"http://proxy:3128/a@b", "http://proxy:3128/a@b"},
      {"http://proxy:3128", "http://proxy:3128"},
      {"me:secret@proxy:3128", "me:secret@proxy:3128"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(proxy_url_for_display(c.url), c.shown) << c.url;
}

}  // namespace
}  // namespace kestrov_ide_engine::net
