#include "engine/cli/cli_run.h"

#include "engine/binary/child_env.h"
#include "engine/binary/core_env.h"
#include "engine/net/proxy_settings.h"
#include "kernel/async/testing_async.h"
#include "kernel/json_text.h"
#include "kernel/testing_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrov_ide_engine::cli {
namespace {

namespace fs = std::filesystem;
using kestrov_kernel::Json;

// The fake CLI with a script of one-shot steps, and a record of every run's arguments and
// environment.
class CliFixture : public ::testing::Test {
 protected:
  CliCommand cli(const std::vector<Json>& steps) {
    std::ofstream script(dir_.path() / "script.jsonl");
    for (const auto& step : steps) script << step.dump() << '\n';
    return CliCommand{KESTROV_FAKE_CORE,
                      {{"FAKE_CORE_SCRIPT", (dir_.path() / "script.jsonl").string()},
                       {"FAKE_CORE_RECORD", record_path().string()}}};
  }
  fs::path record_path() const { return dir_.path() / "record.jsonl"; }
  Json last_record() const {
    std::ifstream file(record_path());
    std::string line, last;
    while (std::getline(file, line)) last = line;
    return Json::parse(last);
  }
  std::expected<CliOutput, api::EngineError> run(
      const CliCommand& command, std::vector<std::string> args,
      std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    auto result = kestrov_kernel::await_on(runtime_, run_cli_process(command, args, limit));
    EXPECT_TRUE(result);
    return *result;
  }

  // A step that sleeps is meant to run out of time; the others get all the time they need.
  static std::chrono::milliseconds limit_for(const Json& step) {
    return step.contains("delay_ms") ? std::chrono::milliseconds(300) : std::chrono::seconds(20);
  }

  kestrov_kernel::IoRuntime runtime_;
  kestrov_kernel::TempDir dir_;
};

TEST_F(CliFixture, ReportsTheOutputsAndHowTheRunEnded) {
  struct Case {
    const char* name;
    Json step;
    std::expected<CliOutput, api::EngineError> expected;
  };
  const Case cases[] = {
      {"success",
       {{"oneshot", "models"}, {"stdout", "[1,2]\n"}, {"stderr", "note\n"}},
       CliOutput{0, "[1,2]\n", "note\n"}},
      {"a failure code is no failure of the run",
       {{"oneshot", "models"}, {"stderr", "Error: no network"}, {"exit", 3}},
       CliOutput{3, "", "Error: no network"}},
      {"a signal gives -1",
       {{"oneshot", "models"}, {"stdout", "partial"}, {"signal", "TERM"}},
       CliOutput{-1, "partial", ""}},
      {"past the limit",
       {{"oneshot", "models"}, {"delay_ms", 20000}},
       std::unexpected(api::EngineError::message("the command did not finish in time"))},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run(cli({c.step}), {"models", "--json"}, limit_for(c.step)), c.expected) << c.name;
  }
  EXPECT_EQ(last_record()["argv"], Json::parse(R"(["models", "--json"])"));
}

TEST_F(CliFixture, AProgramThatCannotStartFailsWithTheSystemsText) {
  CliCommand missing{dir_.path() / "kestrov", {}};
  EXPECT_EQ(run(missing, {"token", "--json"}),
            std::unexpected(api::EngineError::message("No such file or directory")));
}

TEST_F(CliFixture, OutputThatIsNotUtf8IsReplaced) {
  fs::path script = dir_.path() / "kestrov";
  std::ofstream(script) << "#!/bin/sh\nprintf 'a\\377b'\nprintf '\\376' >&2\n";
  fs::permissions(script, fs::perms(0755));
  EXPECT_EQ(run(CliCommand{script, {}}, {"token"}), (CliOutput{0,
                                                               "a\xEF\xBF\xBD"
                                                               "b",
                                                               "\xEF\xBF\xBD"}));
}

TEST_F(CliFixture, TheRunGetsTheClientVariablesOverTheLoginEnvironment) {
  net::set_proxy_settings(net::ProxySettings{"http://proxy.test:3128", "corp.test"});
  auto command = cli({{{"oneshot", "token"}, {"stdout", "{}"}}});
  command.extra_env.emplace_back("KESTROV_HOME", "/accounts/work");
  ASSERT_TRUE(run(command, {"token", "--json"}));
  net::set_proxy_settings(std::nullopt);

  Json env = last_record()["env"];
  EXPECT_EQ(env["KESTROV_CLIENT"], "ide");
  EXPECT_EQ(env["KESTROV_HOME"], "/accounts/work");
  EXPECT_EQ(env["https_proxy"], "http://proxy.test:3128");
  EXPECT_EQ(env["NO_PROXY"], "localhost,127.0.0.1,::1,corp.test");
  // The interpreter's launcher may put its own folders in front.
  std::string path = env["PATH"];
  EXPECT_TRUE(path.ends_with(binary::augmented_path())) << path;
}

TEST(ApplyCoreEnvironment, LaterSettingsWin) {
  binary::ChildCommand command;
  binary::apply_core_environment(command,
                                 {{"Kestrov_Home", "/from/profile"},
                                  {"HTTPS_PROXY", "http://profile:1"},
                                  {"KESTROV_CLIENT", "profile"},
                                  {"TOOL", "t"}},
                                 {{"KESTROV_HOME", "/accounts/a"}, {"EXTRA", "e"}},
                                 {{"HTTPS_PROXY", "http://settings:2"}});
  EXPECT_EQ(command.env, (std::map<std::string, std::string>{{"EXTRA", "e"},
                                                             {"HTTPS_PROXY", "http://settings:2"},
                                                             {"KESTROV_CLIENT", "ide"},
                                                             {"KESTROV_HOME", "/accounts/a"},
                                                             {"TOOL", "t"}}));

  binary::ChildCommand overridden;
  binary::apply_core_environment(overridden, {{"HTTPS_PROXY", "http://profile:1"}},
                                 {{"KESTROV_CLIENT", "tests"}}, {});
  EXPECT_EQ(overridden.env.at("KESTROV_CLIENT"), "tests");
  EXPECT_EQ(overridden.env.at("HTTPS_PROXY"), "http://profile:1");
}

TEST_F(CliFixture, WhoamiTellsWhoIsSignedIn) {
  using Outcome = records::WhoamiOutcome;
  struct Case {
    const char* name;
    Json step;
    Outcome expected;
    bool forgets;
  };
  const Json account = {{"user", {{"email", "an@example.com"}}}};
  const Case cases[] = {
      {"signed in",
       {{"oneshot", "whoami"}, {"stdout", account.dump()}},
       Outcome{Outcome::SignedIn{records::AccountSummary{"an@example.com", "an@example.com", {}}}},
       false},
      {"an answer that is not JSON",
       {{"oneshot", "whoami"}, {"stdout", "hello"}},
       Outcome{Outcome::Inconclusive{}},
       false},
      {"not logged in, in any case",
       {{"oneshot", "whoami"}, {"stderr", "Error: Not Logged In\n"}, {"exit", 1}},
       Outcome{Outcome::SignedOut{}},
       true},
      {"a refused token on standard output",
       {{"oneshot", "whoami"}, {"stdout", "HTTP 401"}, {"stderr", "failed"}, {"exit", 1}},
       Outcome{Outcome::SignedOut{}},
       true},
      {"an unrelated failure",
       {{"oneshot", "whoami"}, {"stderr", "Error: network down"}, {"exit", 1}},
       Outcome{Outcome::Inconclusive{}},
       false},
      {"killed by a signal after printing an answer",
       {{"oneshot", "whoami"}, {"stdout", account.dump()}, {"signal", "KILL"}},
       Outcome{Outcome::Inconclusive{}},
       false},
      {"past the limit",
       {{"oneshot", "whoami"}, {"stderr", "not logged in"}, {"exit", 1}, {"delay_ms", 20000}},
       Outcome{Outcome::Inconclusive{}},
       false},
  };
  for (const auto& c : cases) {
    bool forgot = false;
    auto outcome = kestrov_kernel::await_on(
        runtime_, probe_whoami(
                      cli({c.step}), [&] { forgot = true; }, limit_for(c.step)));
    ASSERT_TRUE(outcome) << c.name;
    EXPECT_EQ(*outcome, c.expected) << c.name;
    EXPECT_EQ(forgot, c.forgets) << c.name;
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::cli
