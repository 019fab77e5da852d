#include "app/core_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

namespace kestrov_ide {
namespace {

namespace fs = std::filesystem;
using Env = std::vector<std::pair<std::string, std::string>>;

TEST(CoreConfigTest, CorePathIsTakenWhenNotBlank) {
  settings::PersistedUiState state;
  EXPECT_EQ(base_core_options(state).core_path, std::nullopt);
  state.core_path = " \t ";
  EXPECT_EQ(base_core_options(state).core_path, std::nullopt);
  state.core_path = " /opt/core ";
  EXPECT_EQ(base_core_options(state).core_path, " /opt/core ");
  auto options = base_core_options(state);
  EXPECT_EQ(options.client_name, "kestrov-ide");
  EXPECT_EQ(options.client_version, "1.0.32");
  EXPECT_EQ(options.client_title, "KESTROV Ruderuz");
  EXPECT_TRUE(options.extra_env.empty());
}

TEST(AccountFolderTest, MainIsUnchangedAndOthersGetTheirOwnHome) {
  kestrov_kernel::TempDir home;
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  kestrov_ide_engine::core::CoreOptions base;
  base.extra_env = {{"A", "1"}};

  EXPECT_EQ(ensure_account_folder(base, "main").extra_env, base.extra_env);
  EXPECT_FALSE(fs::exists(home.path() / "ide" / "accounts"));

  auto other = ensure_account_folder(base, "a2");
  fs::path folder = home.path() / "ide" / "accounts" / "a2";
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(other.extra_env, (Env{{"A", "1"}, {"KESTROV_HOME", folder.string()}}));
  EXPECT_EQ(base.extra_env, (Env{{"A", "1"}}));  // the base copy is left alone
}

TEST(AccountFolderTest, FailureIsLoggedAndTheHomeStillSet) {
  kestrov_kernel::TempDir home;
  // A file where the data folder should be: nothing can be made below it.
  std::ofstream(home.path() / "ide") << "x";
  kestrov_kernel::ScopedEnv env{{"KESTROV_HOME", home.path().c_str()}};
  kestrov_kernel::log::Capture logs;
  auto options = ensure_account_folder({}, "a3");
  fs::path folder = home.path() / "ide" / "accounts" / "a3";
  ASSERT_EQ(options.extra_env.size(), 1u);
  EXPECT_EQ(options.extra_env[0].second, folder.string());
  EXPECT_EQ(logs.count(kestrov_kernel::log::Level::Warn,
                       "could not make the account folder " + folder.string() + ": "),
            1u);
}

}  // namespace
}  // namespace kestrov_ide
