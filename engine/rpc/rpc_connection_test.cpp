#include "engine/rpc/rpc_connection.h"

#include "engine/rpc/testing_connection.h"
#include "kernel/async/task.h"
#include "kernel/log.h"

#include <gtest/gtest.h>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <string>
#include <vector>

// The connection's traffic: what it writes, how it reads answers, requests and
// notifications of the peer, and what it logs.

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

TEST_F(RpcConnectionTest, WritesEachKindOfMessageAsOneCompactLine) {
  struct Case {
    bool add_jsonrpc;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {false,
       {R"({"id":1,"method":"first"})", R"({"id":2,"method":"second","params":{}})",
        R"({"method":"initialized"})", R"({"method":"ping","params":null})",
        R"({"method":"note","params":{"text":"é ✓","list":[1,2.5,true]}})",
        R"({"method":"bad","params":"a�b"})", R"({"id":5,"result":{"decision":"accept"}})",
        R"({"id":"abc","result":null})",
        R"({"id":5,"error":{"code":-32601,"message":"x is not supported"}})"}},
      {true,
       {R"({"id":1,"method":"first","jsonrpc":"2.0"})",
        R"({"id":2,"method":"second","params":{},"jsonrpc":"2.0"})",
        R"({"method":"initialized","jsonrpc":"2.0"})",
        R"({"method":"ping","params":null,"jsonrpc":"2.0"})",
        R"({"method":"note","params":{"text":"é ✓","list":[1,2.5,true]},"jsonrpc":"2.0"})",
        R"({"method":"bad","params":"a�b","jsonrpc":"2.0"})",
        R"({"id":5,"result":{"decision":"accept"},"jsonrpc":"2.0"})",
        R"({"id":"abc","result":null,"jsonrpc":"2.0"})",
        R"({"id":5,"error":{"code":-32601,"message":"x is not supported"},"jsonrpc":"2.0"})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.add_jsonrpc ? "with jsonrpc" : "without jsonrpc");
    FakeCore core(executor(),
                  {
                      R"({"send": {"id": 5, "method": "item/approve", "params": {"n": 1}}})",
                      R"({"send": {"id": "abc", "method": "x"}})",
                      R"({"recv": {"method": "first"}, "as": "A"})",
                      R"({"answer": "A", "result": 1})",
                      R"({"recv": {"method": "second"}, "as": "B"})",
                      R"({"answer": "B", "result": 2})",
                      R"({"echo": "A"})",
                      R"({"echo": "B"})",
                      R"({"echo_rest": true})",
                  },
                  {.add_jsonrpc = c.add_jsonrpc});
    std::vector<std::string> written = run([&]() -> asio::awaitable<std::vector<std::string>> {
      Incoming approve = co_await next_incoming(core);
      Incoming other = co_await next_incoming(core);
      EXPECT_EQ((co_await core.connection->request("first", Json(), 5s)).value(), Json(1));
      EXPECT_EQ((co_await core.connection->request("second", Json::object(), 5s)).value(), Json(2));
      EXPECT_TRUE(core.connection->notify("initialized"));
      EXPECT_TRUE(core.connection->notify("ping", Json()));
      EXPECT_TRUE(core.connection->notify("note", json(R"({"text":"é ✓","list":[1,2.5,true]})")));
      // A text that is not UTF-8 still goes out as valid JSON.
      EXPECT_TRUE(core.connection->notify("bad", Json("a\xFF"
                                                      "b")));
      EXPECT_TRUE(
          core.connection->respond(approve.request()->id, json(R"({"decision":"accept"})")));
      EXPECT_TRUE(core.connection->respond(other.request()->id, Json()));
      EXPECT_TRUE(
          core.connection->respond_error(approve.request()->id, -32601, "x is not supported"));
      // Ending the input makes the fake core send back every line it has not taken yet.
      core.connection->close("done");
      std::vector<std::string> lines;
      lines.push_back(co_await echoed_line(core));
      lines.push_back(co_await echoed_line(core));
      Json rest = co_await notification_params(core, "fake/rest");
      for (const Json& line : rest.at("lines")) lines.push_back(line.get<std::string>());
      co_return lines;
    });
    EXPECT_EQ(written, c.lines);
  }
}

TEST_F(RpcConnectionTest, ReadsAnswersIntoResultsAndRemoteErrors) {
  struct Case {
    std::string answer;  // "$id:R" stands for the request's id
    Outcome expected;
  };
  auto remote = [](std::int64_t code, std::string message, std::optional<Json> data) {
    return Outcome(std::unexpected(
        RpcError{RpcError::Remote{"case", code, std::move(message), std::move(data)}}));
  };
  const std::vector<Case> cases = {
      {R"({"id": "$id:R", "result": null})", Json()},
      {R"({"id": "$id:R", "result": {"a": [1, 2]}})", json(R"({"a":[1,2]})")},
      {R"({"id": "$id:R", "error": null, "result": 7})", Json(7)},
      {R"({"id": "$id:R", "error": null})", Json()},
      {R"({"jsonrpc": "2.0", "id": "$id:R", "result": true})", Json(true)},
      {R"({"id": "$id:R", "method": 5, "result": "method is not a text"})",
       Json("method is not a text")},
      {R"({"id": "$id:R", "error": {"code": -32601, "message": "no such method"}})",
       remote(-32601, "no such method", std::nullopt)},
      {R"({"id": "$id:R", "error": {"code": 4, "message": "m", "data": {"k": 1}}, "result": 1})",
       remote(4, "m", json(R"({"k":1})"))},
      {R"({"id": "$id:R", "error": {"message": "m", "data": null}})", remote(-32603, "m", Json())},
      {R"({"id": "$id:R", "error": "boom"})", remote(-32603, "unknown error", std::nullopt)},
      {R"({"id": "$id:R", "error": {"code": 1.5, "message": 5}})",
       remote(-32603, "unknown error", std::nullopt)},
      {R"({"id": "$id:R", "error": {"code": 9223372036854775808}})",
       remote(-32603, "unknown error", std::nullopt)},
      {R"({"id": "$id:R", "error": {"code": -9223372036854775808, "message": "low"}})",
       remote(INT64_MIN, "low", std::nullopt)},
      {R"({"id": "$id:R", "error": {"code": "7", "message": "m"}})",
       remote(-32603, "m", std::nullopt)},
  };
  std::vector<std::string> script;
  for (const Case& c : cases) {
    script.push_back(R"({"recv": {"method": "case"}, "as": "R"})");
    script.push_back(R"({"send": )" + c.answer + "}");
  }
  FakeCore core(executor(), script);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Outcome got = run(core.connection->request("case", json(R"({"n":1})"), 5s));
    EXPECT_EQ(got, c.expected);
  }
  EXPECT_EQ(core.connection->pending_count(), 0u);
  // The peer's error reads as the request's method and the peer's message.
  EXPECT_EQ(cases[6].expected.error().text(), "case: no such method");
}

TEST_F(RpcConnectionTest, DropsLinesThatAreNotMessagesAndKeepsTheRequestWaiting) {
  Capture log;
  const std::vector<std::string> not_messages = {
      "not json",
      "[1,2]",
      R"("text")",
      R"({"id":1})",
      R"({"id":"1","result":1})",
      R"({"id":1.0,"result":1})",
      R"({"result":1})",
      R"({"id":1,"method":null})",
      R"({"id":1,"result":1)",
  };
  std::vector<std::string> script = {R"({"recv": {"method": "wait"}, "as": "W"})"};
  for (const std::string& line : not_messages) {
    script.push_back(Json{{"raw", line + "\n"}}.dump());
  }
  // Blank lines say nothing at all.
  script.push_back(R"({"raw": "\n   \n\t\r\n\r\n"})");
  script.push_back(R"({"send": {"id": 77, "result": "nobody asked"}})");
  script.push_back(R"({"answer": "W", "result": "done"})");
  FakeCore core(executor(), script);

  EXPECT_EQ(run(core.connection->request("wait", Json(), 5s)).value(), Json("done"));

  for (const std::string& line : not_messages) {
    EXPECT_EQ(log.count(Level::Warn, "core protocol: not a JSON-RPC message: " + line), 1u) << line;
  }
  EXPECT_EQ(log.count(Level::Warn, "core protocol: answer for unknown or expired request 77"), 1u);
  std::size_t read_lines = 0;
  for (const auto& record : log.records()) {
    if (record.target == TRAFFIC_LOG_TARGET && record.message.starts_with("← ")) ++read_lines;
  }
  EXPECT_EQ(read_lines, not_messages.size() + 2);
  EXPECT_FALSE(core.connection->close_reason());
}

TEST_F(RpcConnectionTest, HandsRequestsAndNotificationsToTheOwnerInArrivalOrder) {
  FakeCore core(executor(),
                {
                    R"({"send": {"id": 9, "method": "item/approve", "params": {"a": 1}}})",
                    R"({"recv": {"method": "mine"}, "as": "M"})",
                    R"({"send": {"method": "turn/started", "params": [1]}})",
                    R"({"answer": "M", "result": "answered"})",
                    R"({"send": {"id": "t-1", "method": "item/ask"}})",
                    R"({"send": {"id": 1.5, "method": "odd/id", "params": {}}})",
                    R"({"send": {"id": true, "method": "bool/id"}})",
                    R"({"send": {"id": 18446744073709551615, "method": "big/id"}})",
                    R"({"send": {"jsonrpc": "2.0", "method": "bare"}})",
                    R"({"exit": 0})",
                });
  auto [answer, messages] =
      run([&]() -> asio::awaitable<std::pair<Outcome, std::vector<Incoming>>> {
        Outcome answer = co_await core.connection->request("mine", Json(), 5s);
        std::vector<Incoming> messages;
        while (std::optional<Incoming> message = co_await core.incoming.recv()) {
          messages.push_back(std::move(*message));
        }
        co_return std::pair{std::move(answer), std::move(messages)};
      });
  EXPECT_EQ(answer.value(), Json("answered"));
  ASSERT_EQ(messages.size(), 7u);
  struct Expected {
    std::string method;
    std::optional<RequestId> id;
    Json params;
  };
  const std::vector<Expected> expected = {
      {"item/approve", RequestId::number(9), json(R"({"a":1})")},
      {"turn/started", std::nullopt, json("[1]")},
      {"item/ask", RequestId::text("t-1"), Json()},
      {"odd/id", std::nullopt, Json::object()},
      {"bool/id", std::nullopt, Json()},
      {"big/id", std::nullopt, Json()},
      {"bare", std::nullopt, Json()},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].method);
    EXPECT_EQ(messages[i].method(), expected[i].method);
    EXPECT_EQ(messages[i].params(), expected[i].params);
    if (expected[i].id) {
      ASSERT_NE(messages[i].request(), nullptr);
      EXPECT_EQ(messages[i].request()->id, *expected[i].id);
    } else {
      EXPECT_NE(messages[i].notification(), nullptr);
    }
  }
  // The queue ends only after the output did; the connection closed itself then.
  EXPECT_EQ(core.connection->close_reason(), std::string(OUTPUT_ENDED));
}

// {"n": i}; built outside the coroutines, where g++ 12 refuses braced JSON.
Json numbered(int i) {
  Json value = Json::object();
  value["n"] = i;
  return value;
}

TEST_F(RpcConnectionTest, MatchesAnswersToRequestsByIdInAnyOrder) {
  // Three requests answered last first, then many at once from several tasks, each answered
  // with its own params.
  FakeCore core(executor(), {
                                R"({"recv": {"method": "one"}, "as": "A"})",
                                R"({"recv": {"method": "two"}, "as": "B"})",
                                R"({"recv": {"method": "three"}, "as": "C"})",
                                R"({"answer": "C", "result": 3})",
                                R"({"answer": "B", "result": 2})",
                                R"({"answer": "A", "result": 1})",
                                R"({"serve": {"echo": true}})",
                            });
  run([&]() -> asio::awaitable<void> {
    auto executor = co_await asio::this_coro::executor;
    std::vector<kestrov_kernel::Task<Outcome>> first;
    for (const char* method : {"one", "two", "three"}) {
      first.push_back(kestrov_kernel::spawn(executor, core.connection->request(method, Json())));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ((co_await first[i].join()).value(), Json(i + 1));

    std::vector<kestrov_kernel::Task<Outcome>> many;
    for (int i = 0; i < 200; ++i) {
      many.push_back(
          kestrov_kernel::spawn(executor, core.connection->request("echo", numbered(i), 5s)));
    }
    for (int i = 0; i < 200; ++i) {
      EXPECT_EQ((co_await many[i].join()).value(), numbered(i));
    }
  });
  EXPECT_EQ(core.connection->pending_count(), 0u);
}

TEST_F(RpcConnectionTest, LogsTrafficWithLongBodiesCut) {
  Capture log;
  const std::string long_text(3000, 'z');
  FakeCore core(executor(), {
                                R"({"recv": {"method": "big"}, "as": "B"})",
                                R"({"answer": "B", "result": "$id:B"})",
                                Json{{"send", {{"method", "long"}, {"params", long_text}}}}.dump(),
                            });
  run([&]() -> asio::awaitable<void> {
    EXPECT_EQ((co_await core.connection->request("big", long_text, 5s)).value(), Json(1));
    co_await notification_params(core, "long");
  });
  const std::string sent = R"({"id":1,"method":"big","params":")" + long_text + R"("})";
  const std::string received = R"({"method":"long","params":")" + long_text + R"("})";
  std::vector<std::string> traffic;
  for (const auto& record : log.records()) {
    if (record.target == TRAFFIC_LOG_TARGET && record.level == Level::Trace) {
      traffic.push_back(record.message);
    }
  }
  EXPECT_EQ(
      traffic,
      (std::vector<std::string>{
          "→ " + sent.substr(0, 2000) + "… (" + std::to_string(sent.size()) + " bytes)",
          R"(← {"id":1,"result":1})",
          "← " + received.substr(0, 2000) + "… (" + std::to_string(received.size()) + " bytes)",
      }));
}

TEST_F(RpcConnectionTest, CallReadsTheAnswerIntoARecord) {
  FakeCore core(executor(), {R"({"serve": {"answers": {"thread/read": {"thread": {"id": "t"}},)"
                             R"("thread/list": {"data": []}}}})"});
  auto read_thread = [](const Json& answer) -> std::expected<std::string, WireError> {
    if (!answer.contains("thread")) return std::unexpected(WireError{"missing field `thread`"});
    return answer["thread"]["id"].get<std::string>();
  };
  auto& connection = *core.connection;
  EXPECT_EQ(run(connection.call("thread/read", Json::object(), 5s, read_thread)).value(), "t");
  EXPECT_EQ(run(connection.call("thread/list", Json::object(), 5s, read_thread)).error().text(),
            "thread/list: unexpected answer: missing field `thread`");
  EXPECT_EQ(run(connection.call("thread/gone", Json::object(), 5s, read_thread)).error().text(),
            "thread/gone: not scripted: thread/gone");
}

}  // namespace
}  // namespace kestrov_ide_engine::rpc
