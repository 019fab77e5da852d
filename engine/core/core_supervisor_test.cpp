#include <gtest/gtest.h>

#include "engine/core/testing_core.h"
#include "kernel/log.h"

namespace kestrov_ide_engine::core {
namespace {

using api::CoreFailureKind;
using api::CoreStatus;
using kestrov_kernel::Json;
using kestrov_kernel::log::Capture;
using kestrov_kernel::log::Level;
using testing::concat;
using testing::CoreClientTest;
using testing::handshake;
using testing::quick_options;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

TEST(CoreRestartDelayTest, DoublesPerExitInsideTheWindowAndGivesUpPastTheLimit) {
  CoreOptions options;
  std::deque<Clock::time_point> exits;
  Clock::time_point now{};
  std::vector<Clock::duration> delays;
  for (int i = 0; i < 5; ++i) {
    auto delay = core_restart_delay(exits, now + std::chrono::seconds(i), options);
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->exits, static_cast<std::uint32_t>(i + 1));
    delays.push_back(delay->delay);
  }
  EXPECT_EQ(delays, (std::vector<Clock::duration>{500ms, 1s, 2s, 4s, 8s}));
  EXPECT_FALSE(core_restart_delay(exits, now + 5s, options));
  EXPECT_EQ(crash_loop_message(options, "exit status: 1"),
            "the core stopped 6 times within 5 min, last: exit status: 1");
}

TEST(CoreRestartDelayTest, ForgetsExitsOlderThanTheWindowAndNeverOverflows) {
  CoreOptions options;
  std::deque<Clock::time_point> exits;
  Clock::time_point now{};
  for (int i = 0; i < 10; ++i) {
    auto delay = core_restart_delay(exits, now + std::chrono::seconds(301 * i), options);
    ASSERT_TRUE(delay);
    EXPECT_EQ(delay->delay, Clock::duration(500ms));
  }

  options.restart_limit = 1000;
  exits.clear();
  std::optional<RestartDelay> last;
  for (int i = 0; i < 40; ++i) last = core_restart_delay(exits, now, options);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->delay, options.restart_delay_cap);

  for (auto [window, minutes] : {std::pair{90s, "2"}, std::pair{120s, "2"}, std::pair{121s, "3"}}) {
    options.restart_window = window;
    EXPECT_EQ(crash_loop_message(options, "x"),
              std::string("the core stopped 1001 times within ") + minutes + " min, last: x");
  }
}

TEST_F(CoreClientTest, HandshakeSendsInitializeThenInitializedAndPublishesRunning) {
  start_client({{R"({"recv": {"method": "initialize"}, "as": "init"})", R"({"echo": "init"})",
                 R"({"answer": "init", "result": {"userAgent": "fake-core/1", "vidizHome": "/v"}})",
                 R"({"recv": {}, "as": "next"})", R"({"echo": "next"})"}});
  auto running = run([this] { return client_->ensure_running(); });
  ASSERT_TRUE(running) << running.error().text();
  EXPECT_EQ(running->user_agent, "fake-core/1");
  EXPECT_EQ(running->vidiz_home, "/v");
  EXPECT_EQ(running->generation, 1u);
  EXPECT_EQ(running->restarts, 0u);
  EXPECT_NE(running->pid, 0u);
  EXPECT_EQ(next_line(),
            R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"kestrov-ide",)"
            R"("title":"KESTROV Ruderuz","version":"1.0.32"},"capabilities":{)"
            R"("experimentalApi":true,"requestAttestation":false,"explicitGatewayOauth":true}}})");
  EXPECT_EQ(next_line(), R"({"method":"initialized"})");
}

TEST_F(CoreClientTest, StatusGoesThroughStartingToRunningAndStopEndsAtNotRunning) {
  start_client({handshake()});
  client_->start();
  EXPECT_TRUE(next_status().get_if<CoreStatus::Starting>());
  EXPECT_TRUE(next_status().get_if<CoreStatus::Starting>());
  EXPECT_TRUE(next_status().get_if<CoreStatus::Running>());
  client_->start();  // a second start while running changes nothing
  run([this] { return client_->stop(); });
  EXPECT_TRUE(next_status().get_if<CoreStatus::NotRunning>());
  EXPECT_EQ(client_->status(), CoreStatus(CoreStatus::NotRunning{}));
  EXPECT_EQ(launches(), 1);

  // A start after the stop brings the core back.
  auto running = run([this] { return client_->ensure_running(); });
  ASSERT_TRUE(running) << running.error().text();
  EXPECT_EQ(running->generation, 2u);
}

TEST_F(CoreClientTest, StopOnAClientThatNeverStartedReturnsAtOnce) {
  start_client({handshake()});
  run([this] { return client_->stop(); });
  EXPECT_EQ(client_->status(), CoreStatus(CoreStatus::NotRunning{}));
  EXPECT_EQ(launches(), 0);
}

TEST_F(CoreClientTest, CrashingCoreIsRestartedWithGrowingDelaysUntilTheLoopStops) {
  CoreOptions options = quick_options();
  options.restart_limit = 2;
  start_client({concat(handshake(), {R"({"stderr": "ERROR lost the plot"})", R"({"exit": 3})"})},
               options);
  auto running = run([this] { return client_->ensure_running(); });
  ASSERT_TRUE(running);  // the first launch, before it crashes

  std::vector<CoreStatus::Restarting> restarts;
  std::optional<CoreStatus::Failed> failed;
  while (!failed) {
    CoreStatus status = next_status();
    if (auto* r = status.get_if<CoreStatus::Restarting>()) restarts.push_back(*r);
    if (auto* f = status.get_if<CoreStatus::Failed>()) failed = *f;
  }
  ASSERT_EQ(restarts.size(), 2u);
  EXPECT_EQ(restarts[0].delay, 20ms);
  EXPECT_EQ(restarts[0].exits, 1u);
  EXPECT_EQ(restarts[1].delay, 40ms);
  EXPECT_EQ(restarts[1].exits, 2u);
  EXPECT_EQ(restarts[0].last_exit, "exit status: 3: ERROR lost the plot");
  EXPECT_EQ(failed->kind, CoreFailureKind::CrashLoop);
  EXPECT_EQ(failed->message,
            "the core stopped 3 times within 5 min, last: exit status: 3: ERROR lost the plot");
  EXPECT_EQ(launches(), 3);

  // Waiters get the failure; a new start begins a fresh supervisor.
  auto again = run([this] { return client_->ensure_running(); });
  EXPECT_TRUE(again || again.error().text() == failed->message);
}

TEST_F(CoreClientTest, RestartedCoreGetsANewGenerationAndWaitersSeeItRun) {
  // The first core dies right after the handshake; the second stays.
  start_client({concat(handshake(), {R"({"exit": 1})"}), handshake()});
  client_->start();
  std::optional<CoreStatus::Running> second;
  while (!second) {
    CoreStatus status = next_status();
    if (auto* r = status.get_if<CoreStatus::Running>(); r && r->generation == 2) second = *r;
  }
  EXPECT_EQ(second->restarts, 1u);
  auto pair = connection();
  EXPECT_EQ(pair.second, 2u);
}

TEST_F(CoreClientTest, HandshakeFailuresEndAsTheirKind) {
  struct Case {
    std::string name;
    std::vector<std::string> script;
    CoreFailureKind kind;
    std::string message;
  };
  std::vector<Case> cases = {
      {"refused",
       {R"({"recv": {"method": "initialize"}, "as": "init"})",
        R"({"answer": "init", "error": {"code": -32000, "message": "not today"}})"},
       CoreFailureKind::Handshake,
       "not today"},
      {"silent",
       {R"({"hang": true})"},
       CoreFailureKind::CrashLoop,
       "the core stopped 1 times within 5 min, last: initialize failed: initialize: no answer "
       "within 100 ms"},
      {"unreadable answer",
       {R"({"recv": {"method": "initialize"}, "as": "init"})",
        R"({"answer": "init", "result": {"vidizHome": "/v"}})"},
       CoreFailureKind::CrashLoop,
       "the core stopped 1 times within 5 min, last: initialize failed: initialize: unexpected "
       "answer: missing field `userAgent`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    CoreOptions options = quick_options();
    // Only the silent core waits out the limit; the others answer, however slowly a loaded
    // machine starts them.
    options.initialize_timeout = c.name == "silent" ? 100ms : 30s;
    options.restart_limit = 0;
    start_client({c.script}, options);
    auto running = run([this] { return client_->ensure_running(); });
    ASSERT_FALSE(running);
    EXPECT_EQ(running.error().text(), c.message);
    CoreStatus status = client_->status();
    auto* failed = status.get_if<CoreStatus::Failed>();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, c.kind);
  }
}

TEST_F(CoreClientTest, MissingProgramFailsAsBinaryWithoutRetry) {
  auto missing = (dir_.path() / "nowhere" / "kestrov").string();
  CoreOptions options = quick_options();
  options.core_path = missing;
  client_ = CoreClient::create(runtime_.executor(), options);
  auto running = run([this] { return client_->ensure_running(); });
  ASSERT_FALSE(running);
  EXPECT_EQ(running.error().text(), "no executable file at " + missing);
  EXPECT_EQ(client_->status().get_if<CoreStatus::Failed>()->kind, CoreFailureKind::Binary);
}

TEST_F(CoreClientTest, StopClosesInputThenKillsACoreThatIgnoresIt) {
  Capture logs;
  start_client({concat(handshake(), {R"({"ignore_signal": "TERM"})", R"({"hang": true})"})});
  auto pair = connection();
  // A request in flight fails with the stop's reason.
  auto pending = kestrov_kernel::spawn(runtime_.executor(), [pair]() {
    return pair.first->request("thread/list", Json::object(), std::nullopt);
  });
  // Stop only once the request is in flight: before that it would fail for the closed input.
  run([connection = pair.first]() -> boost::asio::awaitable<void> {
    while (connection->pending_count() < 1) co_await testing::pause(1ms);
  });
  auto started = Clock::now();
  run([this] { return client_->stop(); });
  EXPECT_LT(Clock::now() - started, 2s);
  EXPECT_EQ(client_->status(), CoreStatus(CoreStatus::NotRunning{}));
  EXPECT_EQ(logs.count(Level::Warn, "the core did not exit after its input closed; killing it"),
            1u);
  auto outcome = run([&] { return pending.join(); });
  ASSERT_TRUE(outcome);
  ASSERT_FALSE(*outcome);
  EXPECT_EQ(outcome->error().text(), "the connection to the core closed: the core is stopping");
}

TEST_F(CoreClientTest, WaiterInEnsureRunningSeesAStop) {
  start_client({{R"({"hang": true})"}});
  auto waiter =
      kestrov_kernel::spawn(runtime_.executor(), [this] { return client_->ensure_running(); });
  run([] { return testing::pause(50ms); });
  run([this] { return client_->stop(); });
  auto outcome = run([&] { return waiter.join(); });
  ASSERT_TRUE(outcome);
  ASSERT_FALSE(*outcome);
  EXPECT_EQ(outcome->error(), api::EngineError::message("the core was stopped"));
}

TEST_F(CoreClientTest, GenericRequestAndCliRunUseTheRunningCore) {
  start_client({concat(handshake(), {R"({"oneshot": "whoami", "stdout": "me", "exit": 3})",
                                     R"({"serve": {"answers": {"config/read": {"a": 1}}}})"})});
  auto early = run([this] { return client_->cloud().run_core_cli({"whoami", "--json"}, 5s); });
  EXPECT_EQ(early.error(), api::EngineError::message("the core is not running"));
  EXPECT_EQ(launches(), 0);
  auto answer = run([this] { return client_->request("config/read", Json::object()); });
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, Json({{"a", 1}}));
  auto refused = run([this] { return client_->request("nope/nothing", Json::object()); });
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), api::EngineError::core("not scripted: nope/nothing"));
  auto cli = run([this] { return client_->cloud().run_core_cli({"whoami", "--json"}, 5s); });
  ASSERT_TRUE(cli) << cli.error().text();
  EXPECT_EQ(cli->code, 3);
  EXPECT_EQ(cli->stdout_text, "me");
}

TEST_F(CoreClientTest, StopDuringARestartDelayEndsTheWaitAtOnce) {
  CoreOptions options = quick_options();
  options.restart_base_delay = 20s;
  options.restart_delay_cap = 20s;
  start_client({concat(handshake(), {R"({"exit": 1})"})}, options);
  client_->start();
  while (!next_status().get_if<CoreStatus::Restarting>()) {
  }
  auto started = Clock::now();
  run([this] { return client_->stop(); });
  EXPECT_LT(Clock::now() - started, 2s);
  EXPECT_EQ(client_->status(), CoreStatus(CoreStatus::NotRunning{}));
  EXPECT_EQ(launches(), 1);
}

TEST_F(CoreClientTest, ThreadsAreAttachedAgainOnARestartedCore) {
  auto run_script = [](bool crash) {
    std::vector<std::string> script = concat(
        handshake(), {R"({"recv": {"method": "thread/resume"}, "as": "r"})", R"({"echo": "r"})",
                      R"({"answer": "r", "result": {"thread": {"id": "t1"}}})",
                      R"({"recv": {"method": "turn/start"}, "as": "t"})",
                      R"({"answer": "t", "result": {"turn": {"id": "u"}}})"});
    if (crash) script = concat(std::move(script), {R"({"sleep_ms": 100})", R"({"exit": 1})"});
    return script;
  };
  start_client({run_script(true), run_script(false)});
  auto turn = [this] { return client_->send_turn("t1", {}, std::nullopt, std::nullopt, false); };
  ASSERT_TRUE(run(turn));
  const std::string resume =
      R"("method":"thread/resume","params":{"threadId":"t1","excludeTurns":true,)"
      R"("sandbox":"workspace-write","approvalPolicy":"on-request"}})";
  EXPECT_EQ(next_line(), R"({"id":2,)" + resume);
  for (;;) {
    CoreStatus status = next_status();
    if (auto* r = status.get_if<CoreStatus::Running>(); r && r->generation == 2) break;
  }
  ASSERT_TRUE(run(turn));
  EXPECT_EQ(next_line(), R"({"id":2,)" + resume);
  EXPECT_TRUE(attached("t1", 2));
}

}  // namespace
}  // namespace kestrov_ide_engine::core
