#include "kernel/paths.h"

#include <gtest/gtest.h>

#include "kernel/testing_env.h"

namespace kestrov_kernel {
namespace {

using Env = ScopedEnv;

TEST(DataFolder, FollowsKestrovHomeThenHomeThenUserProfile) {
  struct Case {
    const char* kestrov_home;
    const char* home;
    const char* userprofile;
    std::optional<std::string> data;
    std::optional<std::string> main_home;
    std::optional<std::string> work;
  } cases[] = {
      {"/x", "/h", nullptr, "/x/ide", "/x", "/x/ide/accounts/work"},
      {"", "/h", nullptr, "/h/.kestrov/ide", "/h/.kestrov", "/h/.kestrov/ide/accounts/work"},
      {nullptr, nullptr, "/u", "/u/.kestrov/ide", "/u/.kestrov", "/u/.kestrov/ide/accounts/work"},
      {nullptr, "", nullptr, ".kestrov/ide", ".kestrov", ".kestrov/ide/accounts/work"},
      {nullptr, nullptr, nullptr, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    Env env({{"KESTROV_HOME", c.kestrov_home}, {"HOME", c.home}, {"USERPROFILE", c.userprofile}});
    auto as_text = [](const std::optional<std::filesystem::path>& p) {
      return p ? std::optional<std::string>(p->string()) : std::nullopt;
    };
    EXPECT_EQ(as_text(ide_data_dir()), c.data);
    EXPECT_EQ(as_text(account_data_dir("main")), c.main_home);
    EXPECT_EQ(as_text(account_data_dir("")), c.main_home);
    EXPECT_EQ(as_text(account_data_dir("work")), c.work);
    EXPECT_EQ(named_account_dir("main"), std::nullopt);
  }
}

TEST(DataFolder, AccountNamesAreCaseSensitive) {
  Env env({{"KESTROV_HOME", "/x"}});
  EXPECT_EQ(named_account_dir("Main")->string(), "/x/ide/accounts/Main");
  EXPECT_EQ(named_account_dir("")->string(), "/x/ide/accounts");
}

}  // namespace
}  // namespace kestrov_kernel
