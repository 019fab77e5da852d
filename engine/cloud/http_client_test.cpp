#include "engine/cloud/http_client.h"

#include "engine/cloud/testing_http.h"
#include "kernel/async/testing_async.h"
#include "kernel/log.h"
#include "kernel/testing_dir.h"
#include "kernel/testing_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kestrov_ide_engine::cloud {
namespace {

using namespace std::chrono_literals;
using kestrov_kernel::IoRuntime;
using testing::CannedResponse;
using testing::ReceivedRequest;
using testing::TestHttpServer;
using Reply = std::expected<HttpResponse, HttpError>;

HttpClientOptions direct_options() {
  HttpClientOptions options;
  options.user_agent = "KESTROV Ruderuz/9.9.9 (linux; x86_64)";
  options.choose_proxy = [](const ProxyDestination&) -> ProxyChoice { return DirectConnection{}; };
  return options;
}

Reply send(IoRuntime& runtime, HttpClient& client, HttpRequest request) {
  auto reply = kestrov_kernel::await_on(
      runtime, [&client, request = std::move(request)]() { return client.send(request); });
  EXPECT_TRUE(reply.has_value()) << "the request task did not finish";
  return reply ? std::move(*reply) : Reply(std::unexpected(HttpError{}));
}

// A port on which nothing listens.
std::uint16_t closed_port() {
  return testing::free_port();
}

TEST(HttpClientTest, SendsMethodHeadersInOrderAndBodyAndReturnsAnyStatus) {
  TestHttpServer server([](const ReceivedRequest& request) {
    if (request.target == "/missing") return CannedResponse{404, R"({"error":"no"})"};
    return CannedResponse{201, R"({"ok":true})"};
  });
  IoRuntime runtime(1);
  HttpClient client(direct_options());

  auto created = send(runtime, client,
                      json_post(server.base_url() + "/api/v1/agent/title?x=1",
                                {{"Authorization", "Bearer t0k"}, {"accept", "application/json"}},
                                R"({"messages":["a"]})"));
  ASSERT_TRUE(created) << created.error().text;
  EXPECT_EQ(created->status, 201);
  EXPECT_EQ(created->body, R"({"ok":true})");

  auto missing = send(runtime, client, HttpRequest{"GET", server.base_url() + "/missing"});
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_EQ(missing->body, R"({"error":"no"})");

  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 2u);
  const auto& post = requests[0];
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.target, "/api/v1/agent/title?x=1");
  EXPECT_EQ(post.body, R"({"messages":["a"]})");
  EXPECT_EQ(post.header("authorization"), "Bearer t0k");
  EXPECT_EQ(post.header("content-type"), "application/json");
  EXPECT_EQ(post.header("user-agent"), "KESTROV Ruderuz/9.9.9 (linux; x86_64)");
  EXPECT_FALSE(post.header("expect"));
  EXPECT_LT(post.header_index("authorization"), post.header_index("accept"));
  EXPECT_LT(post.header_index("accept"), post.header_index("content-type"));
  EXPECT_EQ(requests[1].method, "GET");
  EXPECT_EQ(requests[1].body, "");
}

TEST(HttpClientTest, FailuresComeBackAsErrorsOfTheirKind) {
  TestHttpServer hanging([](const ReceivedRequest&) { return CannedResponse{.hang = true}; });
  TestHttpServer large([](const ReceivedRequest&) {
    return CannedResponse{200, std::string(64, 'x')};
  });
  IoRuntime runtime(1);
  HttpClientOptions options = direct_options();
  options.max_body_bytes = 32;
  HttpClient client(options);

  struct Case {
    std::string name;
    HttpRequest request;
    HttpError::Kind expected;
  };
  const Case cases[] = {
      {"nothing listens",
       {"GET", "http://127.0.0.1:" + std::to_string(closed_port()) + "/"},
       HttpError::Kind::Connect},
      {"no answer in time",
       {"GET", hanging.base_url() + "/", {}, std::nullopt, 150ms},
       HttpError::Kind::TimedOut},
      {"answer too large", {"GET", large.base_url() + "/"}, HttpError::Kind::TooLarge},
      {"not a URL", {"GET", "::not a url"}, HttpError::Kind::Transport},
      {"other scheme", {"GET", "ftp://127.0.0.1/x"}, HttpError::Kind::Transport},
      {"header injection",
       {"GET", large.base_url() + "/", {{"accept", "a\r\nX-Evil: 1"}}},
       HttpError::Kind::Transport},
  };
  for (const auto& c : cases) {
    auto reply = send(runtime, client, c.request);
    ASSERT_FALSE(reply) << c.name;
    EXPECT_EQ(reply.error().kind, c.expected) << c.name << ": " << reply.error().text;
    EXPECT_FALSE(reply.error().text.empty()) << c.name;
  }
  EXPECT_EQ(large.requests().size(), 1u) << "the injected header must not be sent";
}

TEST(HttpClientTest, TrafficLogNeverShowsTheToken) {
  TestHttpServer server([](const ReceivedRequest&) { return CannedResponse{200, "{}"}; });
  IoRuntime runtime(1);
  HttpClient client(direct_options());
  kestrov_kernel::log::Capture capture;

  auto reply = send(runtime, client,
                    HttpRequest{"GET",
                                server.base_url() + "/api/v1/agent/account",
                                {{"Authorization", "Bearer sk-very-secret"}, {"accept", "x"}}});
  ASSERT_TRUE(reply);

  auto records = capture.records();
  bool logged_request = false;
  for (const auto& record : records) {
    EXPECT_EQ(record.message.find("sk-very-secret"), std::string::npos) << record.message;
    if (record.message.find("/api/v1/agent/account") != std::string::npos &&
        record.message.find("Authorization: •••") != std::string::npos) {
      logged_request = true;
    }
  }
  EXPECT_TRUE(logged_request) << "the request is logged, its credentials masked";
  EXPECT_EQ(server.requests().at(0).header("authorization"), "Bearer sk-very-secret");
}

TEST(HttpClientTest, AWaiterThatGoesAwayOrAClientThatEndsReleasesTheWait) {
  TestHttpServer hanging([](const ReceivedRequest&) { return CannedResponse{.hang = true}; });
  IoRuntime runtime(1);
  auto client = std::make_unique<HttpClient>(direct_options());

  // A cancelled task stops waiting at once although the server never answers.
  {
    auto task = kestrov_kernel::spawn(runtime.executor(), [&]() {
      return client->send(HttpRequest{"GET", hanging.base_url() + "/", {}, std::nullopt, 60s});
    });
    while (hanging.requests().empty()) std::this_thread::yield();
    task.cancel();
    auto ended = kestrov_kernel::await_on(runtime, [&]() { return task.join(); });
    ASSERT_TRUE(ended);
    EXPECT_FALSE(*ended);
  }

  // Destroying the client completes a pending request with shut_down.
  auto task = kestrov_kernel::spawn(runtime.executor(), [&]() {
    return client->send(HttpRequest{"GET", hanging.base_url() + "/", {}, std::nullopt, 60s});
  });
  while (hanging.requests().size() < 2) std::this_thread::yield();
  client.reset();
  auto ended = kestrov_kernel::await_on(runtime, [&]() { return task.join(); });
  ASSERT_TRUE(ended && *ended);
  ASSERT_FALSE(**ended);
  EXPECT_EQ((**ended).error().kind, HttpError::Kind::ShutDown);
}

TEST(HttpClientTest, RefusesAServerItCannotTrust) {
  kestrov_kernel::TempDir dir;
  testing::UntrustedTlsServer server(dir.path());
  if (!server.available()) GTEST_SKIP() << "the openssl program is not installed";
  IoRuntime runtime(1);
  HttpClient client(direct_options());

  auto reply = send(runtime, client, HttpRequest{"GET", server.base_url() + "/"});
  ASSERT_FALSE(reply) << "answered " << reply->status;
  EXPECT_EQ(reply.error().kind, HttpError::Kind::Transport) << reply.error().text;
  EXPECT_NE(reply.error().text.find("certificate"), std::string::npos) << reply.error().text;
}

// Requests to 127.0.0.2 (a loopback address that is not exempt from proxies) through a real
// tinyproxy, which marks what it forwards with a Via header.
TEST(HttpClientProxyTest, EachRequestTakesTheProxyOfTheSettingsAtThatMoment) {
  kestrov_kernel::TempDir dir;
  testing::TinyProxy proxy(dir.path());
  if (!proxy.available()) GTEST_SKIP() << "tinyproxy is not installed (scripts/setup adds it)";
  TestHttpServer server(
      [](const ReceivedRequest&) {
        return CannedResponse{200, "{}"};
      },
      "127.0.0.2");
  IoRuntime runtime(1);
  HttpClientOptions options = direct_options();
  options.choose_proxy = select_proxy;
  HttpClient client(options);

  const std::string at = "127.0.0.1:" + std::to_string(proxy.port());
  struct Case {
    std::optional<net::ProxySettings> settings;
    bool through_proxy;
  };
  const Case cases[] = {
      {net::ProxySettings{at, ""}, true},
      {net::ProxySettings{"http://" + at, "127.0.0.2"}, false},
      {net::ProxySettings{"http://[" + at, ""}, false},
      {std::nullopt, false},
      {net::ProxySettings{"http://" + at + "/", "other.lan"}, true},
  };
  kestrov_kernel::ScopedEnv env{{"HTTP_PROXY", nullptr},
                                {"http_proxy", nullptr},
                                {"ALL_PROXY", nullptr},
                                {"all_proxy", nullptr}};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    net::set_proxy_settings(cases[i].settings);
    auto reply = send(runtime, client, HttpRequest{"GET", server.base_url() + "/", {}});
    ASSERT_TRUE(reply) << i << ": " << reply.error().text;
    EXPECT_EQ(reply->status, 200);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), i + 1);
    EXPECT_EQ(requests.back().header("via").has_value(), cases[i].through_proxy) << "case " << i;
  }

  // A chosen proxy that is down fails the request rather than going around it.
  net::set_proxy_settings(net::ProxySettings{"127.0.0.1:" + std::to_string(closed_port()), ""});
  auto reply = send(runtime, client, HttpRequest{"GET", server.base_url() + "/", {}});
  net::set_proxy_settings(std::nullopt);
  ASSERT_FALSE(reply);
  EXPECT_EQ(reply.error().kind, HttpError::Kind::Connect);
  EXPECT_EQ(server.requests().size(), std::size(cases));
}

// The threads of this process that carry `name`.
int threads_named(const std::string& name) {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string comm;
    std::getline(std::ifstream(task.path() / "comm"), comm);
    if (comm == name) ++count;
  }
  return count;
}

TEST(HttpClientTest, ItsWorkerThreadIsNamedAndEndsWithTheClient) {
  int before = threads_named("kestrov-http");
  {
    HttpClient client(direct_options());
    EXPECT_EQ(threads_named("kestrov-http"), before + 1);
  }
  EXPECT_EQ(threads_named("kestrov-http"), before);
}

}  // namespace
}  // namespace kestrov_ide_engine::cloud
