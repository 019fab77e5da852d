#include "engine/rpc/rpc_connection.h"

#include "engine/rpc/testing_connection.h"
#include "kernel/async/task.h"
#include "kernel/log.h"

#include <gtest/gtest.h>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <sys/wait.h>

#include <csignal>
#include <string>
#include <vector>

// How the connection ends: time limits, closing, the end of the child's output, unreadable
// output, failed writes and a dropped connection.

namespace kestrov_ide_engine::rpc {
namespace {

namespace asio = boost::asio;
using kestrov_kernel::Json;
using kestrov_kernel::log::Capture;
using kestrov_kernel::log::Level;
using testing::echoed_line;
using testing::FakeCore;
using testing::json;
using testing::next_incoming;
using testing::notification_params;
using testing::outcome_text;
using testing::RpcConnectionTest;
using namespace std::chrono_literals;

using Outcome = RpcConnection::Outcome;

using kestrov_kernel::pause;

TEST_F(RpcConnectionTest, TimesOutASilentRequestAndWarnsOfItsLateAnswer) {
  Capture log;
  FakeCore core(executor(), {
                                R"({"recv": {"method": "slow"}, "as": "S"})",
                                R"({"recv": {"method": "go"}})",
                                R"({"answer": "S", "result": "late"})",
                                R"({"recv": {"method": "fast"}, "as": "F"})",
                                R"({"answer": "F", "result": "quick"})",
                            });
  run([&]() -> asio::awaitable<void> {
    Outcome slow = co_await core.connection->request("slow", Json(), 30ms + 700us);
    EXPECT_EQ(slow, Outcome(std::unexpected(RpcError::timeout("slow", 30))));
    EXPECT_EQ(slow.error().text(), "slow: no answer within 30 ms");
    EXPECT_EQ(core.connection->pending_count(), 0u);
    EXPECT_TRUE(core.connection->notify("go"));
    // The late answer comes before the next one; the connection goes on.
    EXPECT_EQ((co_await core.connection->request("fast", Json(), 5s)).value(), Json("quick"));
  });
  EXPECT_EQ(log.count(Level::Warn, "core protocol: answer for unknown or expired request 1"), 1u);
}

TEST_F(RpcConnectionTest, CloseFailsWaitingRequestsAndRefusesLaterSendsButKeepsReading) {
  Capture log;
  FakeCore core(executor(), {
                                R"({"recv": {"method": "c"}, "as": "C"})",
                                R"({"echo_rest": true})",
                                R"({"answer": "C", "result": "after the close"})",
                                R"({"send": {"method": "still/reading"}})",
                                R"({"hang": true})",
                            });
  run([&]() -> asio::awaitable<void> {
    auto& connection = core.connection;
    auto executor = co_await asio::this_coro::executor;
    std::vector<kestrov_kernel::Task<Outcome>> waiting;
    for (const char* method : {"a", "b", "c"}) {
      waiting.push_back(kestrov_kernel::spawn(executor, connection->request(method, Json(), 5s)));
    }
    while (connection->pending_count() < 3) co_await pause(1ms);
    connection->close("first reason");
    connection->close("second reason");
    for (auto& task : waiting) {
      Outcome outcome = (co_await task.join()).value();
      EXPECT_EQ(outcome, Outcome(std::unexpected(RpcError::closed("first reason"))));
    }
    EXPECT_EQ(outcome_text(co_await connection->request("late", Json(), 5s)),
              "the connection to the core closed: first reason");
    EXPECT_EQ(connection->notify("late").error(), RpcError::closed("first reason"));
    EXPECT_EQ(connection->respond(RequestId::number(1), Json()).error(),
              RpcError::closed("first reason"));
    EXPECT_EQ(connection->respond_error(RequestId::number(1), 1, "x").error(),
              RpcError::closed("first reason"));
    EXPECT_EQ(connection->send(Json::object()).error(), RpcError::closed("first reason"));
    // Only the three requests reached the peer; its input ended after them.
    Json rest = co_await notification_params(core, "fake/rest");
    EXPECT_EQ(rest.at("lines").size(), 2u);  // "c" was taken by the script
    co_await notification_params(core, "still/reading");
  });
  EXPECT_EQ(core.connection->close_reason(), "first reason");
  EXPECT_EQ(log.count(Level::Warn, "core protocol: answer for unknown or expired request"), 1u);
  // Closing ends the conversation, not the child.
  EXPECT_TRUE(core.child().running());
}

TEST_F(RpcConnectionTest, TheEndOfTheOutputClosesTheConnectionHoweverTheChildEnds) {
  struct Case {
    std::string ending;
    bool exits;
    int code;    // exit code, or
    int signal;  // the signal that ended it
  };
  const std::vector<Case> cases = {
      {R"({"exit": 3})", true, 3, 0},
      {R"({"signal": "KILL"})", true, 0, SIGKILL},
      {R"({"close_stdout": true})", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    FakeCore core(executor(), {
                                  R"({"recv": {"method": "a"}})",
                                  R"({"recv": {"method": "b"}})",
                                  R"({"send": {"method": "last/words"}})",
                                  c.ending,
                                  R"({"hang": true})",
                              });
    run([&]() -> asio::awaitable<void> {
      auto executor = co_await asio::this_coro::executor;
      auto a = kestrov_kernel::spawn(executor, core.connection->request("a", Json(), 5s));
      auto b = kestrov_kernel::spawn(executor, core.connection->request("b", Json(), 5s));
      for (auto* task : {&a, &b}) {
        EXPECT_EQ(outcome_text((co_await task->join()).value()),
                  "the connection to the core closed: the core's output ended");
      }
      // What came before the end still reaches the owner, then the queue ends.
      EXPECT_EQ((co_await next_incoming(core)).method(), "last/words");
      EXPECT_FALSE(co_await core.incoming.recv());
      if (c.exits) {
        int status = co_await core.child().exited();
        if (c.signal != 0) {
          EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
        } else {
          EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code);
        }
      }
    });
    EXPECT_EQ(core.connection->close_reason(), std::string(OUTPUT_ENDED));
    EXPECT_EQ(core.child().running(), !c.exits);
  }
}

TEST_F(RpcConnectionTest, UnreadableOutputClosesTheConnectionWithTheReason) {
  struct Case {
    std::string name;
    std::vector<std::string> output;
    std::string reason;
    bool killed_by_broken_pipe;
  };
  const std::string fits =
      std::string(R"({"method":"fits","params":")") + std::string(1024 - 29, 'x') + R"("})";
  ASSERT_EQ(fits.size(), 1024u);
  const std::vector<Case> cases = {
      {"invalid UTF-8",
       {R"({"raw_hex": "7b226d6574686f64223a2261ff227d0a"})"},
       "reading the core's output failed: invalid UTF-8 sequence at byte 12 of a line",
       false},
      // A child that never writes a line feed fills no more than the bound; once the reader
      // has given up, its next write fails.
      {"endless line",
       {Json{{"send", Json::parse(fits)}}.dump(), R"({"flood": "x"})"},
       "reading the core's output failed: a line is longer than 1024 bytes",
       true},
      {"long last line",
       {R"({"flood": "y", "bytes": 1025})", R"({"close_stdout": true})"},
       "reading the core's output failed: a line is longer than 1024 bytes",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> script = {R"({"recv": {"method": "wait"}})"};
    script.insert(script.end(), c.output.begin(), c.output.end());
    script.push_back(R"({"hang": true})");
    FakeCore core(executor(), script, {.max_line_bytes = 1024});
    run([&]() -> asio::awaitable<void> {
      Outcome waited = co_await core.connection->request("wait", Json(), 5s);
      EXPECT_EQ(waited, Outcome(std::unexpected(RpcError::closed(c.reason))));
      if (c.killed_by_broken_pipe) {
        EXPECT_EQ((co_await next_incoming(core)).method(), "fits");
        int status = co_await core.child().exited();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE);
      }
      EXPECT_FALSE(co_await core.incoming.recv());
    });
    EXPECT_EQ(core.connection->close_reason(), c.reason);
  }
}

TEST_F(RpcConnectionTest, AFailedWriteRefusesSendsWithoutClosing) {
  FakeCore core(executor(), {
                                R"({"close_stdin": true})",
                                R"({"send": {"method": "fake/input-closed"}})",
                                R"({"hang": true})",
                            });
  run([&]() -> asio::awaitable<void> {
    co_await notification_params(core, "fake/input-closed");
    // The first write after the child closed its input fails; the writer is gone from then on.
    std::expected<void, RpcError> sent;
    for (int attempt = 0; attempt < 2000 && sent; ++attempt) {
      sent = core.connection->notify("knock");
      if (sent) co_await pause(1ms);
    }
    if (sent) {
      ADD_FAILURE() << "every write succeeded";
      co_return;
    }
    EXPECT_EQ(sent.error(), RpcError::closed(std::string(INPUT_CLOSED)));
    Outcome refused = co_await core.connection->request("r", Json(), 5s);
    EXPECT_EQ(refused, Outcome(std::unexpected(RpcError::closed(std::string(INPUT_CLOSED)))));
    EXPECT_EQ(core.connection->pending_count(), 0u);
  });
  EXPECT_FALSE(core.connection->close_reason());
}

TEST_F(RpcConnectionTest, ARequestWhoseConnectionIsDroppedEndsWithDropped) {
  FakeCore core(executor(), {R"({"recv": {"method": "never"}})", R"({"hang": true})"});
  RpcConnection* connection = core.connection.get();
  auto waiting = kestrov_kernel::spawn(executor(), connection->request("never", Json()));
  run([&]() -> asio::awaitable<void> {
    while (connection->pending_count() < 1) co_await pause(1ms);
  });
  core.connection.reset();
  Outcome outcome = run(waiting.join()).value();
  EXPECT_EQ(outcome, Outcome(std::unexpected(RpcError::closed(std::string(REQUEST_DROPPED)))));
}

}  // namespace
}  // namespace kestrov_ide_engine::rpc
