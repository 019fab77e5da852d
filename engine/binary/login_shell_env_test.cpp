#include "engine/binary/login_shell_env.h"

#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kestrov_ide_engine::binary {
namespace {

using namespace std::string_literals;

std::string capture_text(std::string_view body) {
  return std::string(ENV_START_MARKER) + std::string(body) + std::string(ENV_END_MARKER);
}

TEST(ParseEnvCapture, TakesOnlyWhatLiesBetweenTheMarkers) {
  std::string output = "Welcome FAKE=banner\n" +
                       capture_text("A=1\0B=x=y\0EMPTY=\0\0noequals\0=nameless\0A=2"s) +
                       "\0AFTER=1 bye"s;
  auto env = parse_env_capture(output);
  ASSERT_TRUE(env);
  EXPECT_EQ(*env, (EnvMap{{"A", "2"}, {"B", "x=y"}, {"EMPTY", ""}}));
}

TEST(ParseEnvCapture, LeavesOutTheCapturingShellsOwnVariables) {
  auto env = parse_env_capture(capture_text(
      "PWD=/x\0SHLVL=2\0_=/usr/bin/env\0KESTROV_CLIENT=cli\0TERM_PROGRAM_VERSION=3\0"
      "TERM=xterm\0Apple_PubSub_Socket_Render=/tmp/s\0TERMX=kept\0_X=kept\0PWDS=kept"s));
  ASSERT_TRUE(env);
  EXPECT_EQ(*env, (EnvMap{{"PWDS", "kept"}, {"TERMX", "kept"}, {"_X", "kept"}}));
}

TEST(ParseEnvCapture, NoneWithoutBothMarkersOrWithoutVariables) {
  const std::string cases[] = {
      "",
      "A=1",
      std::string(ENV_START_MARKER) + "A=1"s,
      std::string(ENV_END_MARKER) + std::string(ENV_START_MARKER) + "A=1"s,
      capture_text(""),
      capture_text("noequals\0=x\0"s),
      capture_text("PWD=/\0SHLVL=1"s),
  };
  for (const auto& output : cases) EXPECT_FALSE(parse_env_capture(output)) << output;
}

TEST(ParseEnvCapture, ReplacesInvalidUtf8) {
  auto env =
      parse_env_capture(capture_text("V=a\xff"
                                     "b\0N\xfe=1"s));
  ASSERT_TRUE(env);
  EXPECT_EQ(env->at("V"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(env->at("N\xEF\xBF\xBD"), "1");
}

TEST(LoginShellProgram, FallsBackToZshWhenShellIsUnusable) {
  {
    kestrov_kernel::ScopedEnv env({{"SHELL", nullptr}});
    EXPECT_EQ(login_shell_program(), "/bin/zsh");
  }
  {
    kestrov_kernel::ScopedEnv env({{"SHELL", ""}});
    EXPECT_EQ(login_shell_program(), "/bin/zsh");
  }
  {
    kestrov_kernel::ScopedEnv env({{"SHELL", "/bin/\xff"}});
    EXPECT_EQ(login_shell_program(), "/bin/zsh");
  }
  kestrov_kernel::ScopedEnv env({{"SHELL", "/bin/dash"}});
  EXPECT_EQ(login_shell_program(), "/bin/dash");
}

// A home folder whose profile prints a banner around what it exports.
class LoginShellFixture : public ::testing::Test {
 protected:
  void write_profile(const char* name, const std::string& text) {
    std::ofstream(home_.path() / name) << text;
  }
  LoginShellCapture capture(std::string shell) {
    LoginShellCapture capture{std::move(shell)};
    capture.env = {{"HOME", home_.path().string()}, {"ENV", ""}};
    return capture;
  }

  static constexpr const char* PROFILE =
      "echo 'hello from the profile'\n"
      "export KESTROV_TEST_TOOL=/opt/tool\n"
      "export KESTROV_TEST_EQ='a=b=c'\n"
      "export KESTROV_TEST_EMPTY=\n"
      "export KESTROV_TEST_BYTES=\"$(printf 'x\\377y')\"\n"
      "export KESTROV_CLIENT=from-profile\n"
      "export PATH=\"/profile/bin:$PATH\"\n"
      "trap 'echo goodbye' EXIT\n";

  kestrov_kernel::TempDir home_;
};

TEST_F(LoginShellFixture, CapturesTheProfileOfBashAndDash) {
  write_profile(".bash_profile", PROFILE);
  write_profile(".profile", PROFILE);
  for (const char* shell : {"/bin/bash", "/bin/dash"}) {
    SCOPED_TRACE(shell);
    auto env = capture_login_shell_env(capture(shell));
    ASSERT_TRUE(env);
    EXPECT_EQ(env->at("KESTROV_TEST_TOOL"), "/opt/tool");
    EXPECT_EQ(env->at("KESTROV_TEST_EQ"), "a=b=c");
    EXPECT_EQ(env->at("KESTROV_TEST_EMPTY"), "");
    EXPECT_EQ(env->at("KESTROV_TEST_BYTES"), "x\xEF\xBF\xBDy");
    EXPECT_TRUE(env->at("PATH").starts_with("/profile/bin:"));
    EXPECT_EQ(env->at("HOME"), home_.path().string());
    for (const char* left_out : {"KESTROV_CLIENT", "PWD", "SHLVL", "_"}) {
      EXPECT_FALSE(env->contains(left_out)) << left_out;
    }
  }
}

TEST_F(LoginShellFixture, AShellThatRunsPastTheLimitIsKilledAndGivesNone) {
  // The profile starts a child that keeps the output pipe open, too.
  write_profile(".profile", "sleep 30 &\nsleep 30\n");
  auto limited = capture("/bin/dash");
  limited.limit = std::chrono::milliseconds(200);
  auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(capture_login_shell_env(limited));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST_F(LoginShellFixture, AShellThatCannotStartOrPrintsNoMarkersGivesNone) {
  EXPECT_FALSE(capture_login_shell_env(capture((home_.path() / "no-such-shell").string())));
  // A "shell" that ignores its arguments and prints nothing useful.
  EXPECT_FALSE(capture_login_shell_env(capture("/bin/true")));
}

}  // namespace
}  // namespace kestrov_ide_engine::binary
