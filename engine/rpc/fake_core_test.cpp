// The scripted stand-in for the agent CLI that the engine's tests run: its one-shot commands
// and the standard error of its app-server.
#include "engine/rpc/testing_child.h"
#include "kernel/async/testing_async.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <vector>

namespace kestrov_ide_engine::rpc::testing {
namespace {

namespace asio = boost::asio;
using kestrov_kernel::Json;

struct ChildRun {
  std::string out;
  std::string err;
  int status = 0;
};

// Runs the fake core with `args` and the script at `script_path`, reading both output streams to
// their end.
ChildRun run_fake_core(kestrov_kernel::IoRuntime& runtime, const std::string& script_path,
                       std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
  env["FAKE_CORE_SCRIPT"] = script_path;
  args.insert(args.begin(), KESTROV_FAKE_CORE);
  TestChild child(runtime.executor(), args, env, /*pipe_stderr=*/true);
  child.input.close();
  auto run = kestrov_kernel::await_on(runtime, [&]() -> asio::awaitable<ChildRun> {
    ChildRun run;
    run.out = co_await read_to_end(child.output);
    run.err = co_await read_to_end(child.error);
    run.status = co_await child.exited();
    co_return run;
  });
  EXPECT_TRUE(run.has_value());
  return run.value_or(ChildRun{});
}

TEST(FakeCoreTest, OneShotCommandsPrintTheirScriptedOutput) {
  kestrov_kernel::IoRuntime runtime(1, "fake-core-test");
  const std::vector<std::string> script = {
      R"({"oneshot": "whoami", "stdout_json": {"email": "an@example.com", "wallet": {"balance": 3}}})",
      R"({"oneshot": "token", "run": 1, "stderr": "error: not signed in\n", "exit": 1})",
      R"({"oneshot": "token", "stdout": "{\"token\":\"t-é\"", "stderr": "slow\n"})",
      R"({"oneshot": "models", "stdout": "partial", "delay_ms": 40, "signal": "TERM"})",
  };
  struct Case {
    std::string command;
    std::string out;
    std::string err;
    bool signalled;
    int code;  // exit code or signal
  };
  const std::vector<Case> cases = {
      {"whoami", "{\"email\": \"an@example.com\", \"wallet\": {\"balance\": 3}}\n", "", false, 0},
      {"token", "", "error: not signed in\n", false, 1},
      {"token", "{\"token\":\"t-é\"", "slow\n", false, 0},
      {"models", "partial", "", true, SIGTERM},
      {"logout", "", "fake_core: not scripted: logout --json\n", false, 2},
  };
  kestrov_kernel::TempDir dir;
  const std::string script_path = write_fake_core_script(dir, script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto started = std::chrono::steady_clock::now();
    ChildRun run = run_fake_core(runtime, script_path, {c.command, "--json"});
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    if (c.signalled) {
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.code);
      EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(40));
    } else {
      EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == c.code);
    }
  }
}

TEST(FakeCoreTest, RecordsEachRunAndWritesTheAppServersStandardError) {
  kestrov_kernel::IoRuntime runtime(1, "fake-core-test");
  kestrov_kernel::TempDir dir;
  const std::string record = (dir.path() / "runs.jsonl").string();
  const std::string script_path =
      write_fake_core_script(dir, {R"({"stderr": "2026-12-16T10:00:00Z WARN core: slow disk"})",
                                   R"({"send": {"method": "hello"}})", R"({"exit": 4})"});
  ChildRun run = run_fake_core(runtime, script_path, {"app-server", "--listen", "stdio://"},
                               {{"FAKE_CORE_RECORD", record}, {"KESTROV_CLIENT", "ide"}});
  EXPECT_EQ(run.out, "{\"method\":\"hello\"}\n");
  EXPECT_EQ(run.err, "2026-12-16T10:00:00Z WARN core: slow disk\n");
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 4);
  std::ifstream file(record);
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  Json entry = Json::parse(line);
  EXPECT_EQ(entry["argv"], Json::parse(R"(["app-server","--listen","stdio://"])"));
  EXPECT_EQ(entry["env"]["KESTROV_CLIENT"], "ide");
  EXPECT_FALSE(std::getline(file, line));
}

TEST(FakeCoreTest, HandshakeStepAnswersInitializeAndWaitsForInitialized) {
  kestrov_kernel::IoRuntime runtime(2, "fake-core-test");
  struct Case {
    std::string step;
    Json result;
  };
  const std::vector<Case> cases = {
      {R"({"handshake": true})",
       Json::parse(R"({"userAgent":"kestrov-fake/0.0","vidizHome":"/tmp/fake-home",)"
                   R"("platformOs":"linux"})")},
      {R"({"handshake": {"userAgent": "ua"}})", Json::parse(R"({"userAgent":"ua"})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    FakeCore core(runtime.executor(), {c.step, R"({"send": {"method": "fake/ready"}})"});
    auto seen = kestrov_kernel::await_on(runtime, [&]() -> asio::awaitable<std::string> {
      auto answer =
          co_await core.connection->request("initialize", Json::object(), std::chrono::seconds(5));
      EXPECT_EQ(answer.value(), c.result);
      EXPECT_TRUE(core.connection->notify("initialized"));
      auto next = co_await core.incoming.recv();
      co_return next ? next->method() : "the queue ended";
    });
    EXPECT_EQ(seen.value(), "fake/ready");
  }
}

}  // namespace
}  // namespace kestrov_ide_engine::rpc::testing
