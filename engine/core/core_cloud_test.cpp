#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "engine/cloud/testing_http.h"
#include "engine/core/standard_mapping.h"
#include "engine/core/testing_core.h"

namespace kestrov_ide_engine::core {
namespace {

using api::EngineEvent;
using cloud::testing::CannedResponse;
using cloud::testing::ReceivedRequest;
using cloud::testing::TestHttpServer;
using kestrov_kernel::Json;
using testing::concat;
using testing::handshake;
using testing::quick_options;

// The cloud service: canned answers by path, 404 for the rest.
class CoreCloudTest : public testing::CoreClientTest {
 protected:
  CoreCloudTest()
      : server_([this](const ReceivedRequest& request) {
          std::lock_guard lock(mutex_);
          auto found = answers_.find(request.target.substr(0, request.target.find('?')));
          return found == answers_.end() ? CannedResponse{404, "{}"} : found->second;
        }) {}

  void answer(const std::string& path, CannedResponse response) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(response);
  }

  // The step that prints the credentials for this server.
  std::string token_step() const {
    Json printed = {{"token", "tok-1"}, {"base_url", server_.base_url() + "/v1/"}};
    return Json({{"oneshot", "token"}, {"stdout_json", printed}}).dump();
  }

  records::CoreCredentials expected_credentials() const {
    return {"tok-1", server_.base_url() + "/v1"};
  }

  std::mutex mutex_;
  std::map<std::string, CannedResponse> answers_;
  TestHttpServer server_;
};

TEST_F(CoreCloudTest, QueriesBorrowTheCoresTokenOnceAndGoOutWithTheClientsUserAgent) {
  answer("/api/v1/agent/models", {200, R"({"data": [{"id": "m1"}]})"});
  answer("/api/v1/agent/team-config",
         {200, R"({"data": {"upload_limits": {"max_total_images_bytes": 4194304}}})"});
  answer("/api/v1/agent/title", {200, R"({"data": {"title": "Title: Fix the login flow."}})"});
  start_client({concat(handshake(), {token_step()})});
  EXPECT_EQ(client_->cloud().upload_limits(), records::AgentUploadLimits{});
  connection();  // the CLI runs only while the core runs
  const int launched = launches();

  auto credentials = run([this] { return client_->cloud().access_token(); });
  ASSERT_TRUE(credentials) << credentials.error().text();
  EXPECT_EQ(*credentials, expected_credentials());
  EXPECT_EQ(client_->cloud().token_cache(), expected_credentials());

  auto models = run([this] { return client_->cloud().fetch_models(); });
  ASSERT_TRUE(models) << models.error().text();
  EXPECT_EQ(*models, Json::parse(R"([{"id": "m1"}])"));
  auto limits = run([this] { return client_->cloud().fetch_upload_limits(); });
  records::AgentUploadLimits expected_limits{4194304, 10485760, 4194304};
  EXPECT_EQ(limits, expected_limits);
  EXPECT_EQ(client_->cloud().upload_limits(), expected_limits);
  auto title = run([this] {
    return client_->cloud().generate_session_title({"the login page loops"}, std::string(" m2 "));
  });
  EXPECT_EQ(title, "Fix the login flow");
  EXPECT_EQ(launches(), launched + 1) << "the token is asked once and then cached";

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].target, "/api/v1/agent/models?client_version=1.0.32");
  EXPECT_EQ(requests[2].body, R"({"messages":["the login page loops"],"model":"m2"})");
  for (const auto& request : requests) {
    EXPECT_EQ(request.header("user-agent"), "KESTROV Ruderuz/1.0.32 (linux; x86_64)");
    EXPECT_EQ(request.header("authorization"), "Bearer tok-1");
  }

  // Forgotten credentials are asked for again; limits that do not come keep the last ones.
  client_->cloud().clear_auth_slot();
  EXPECT_EQ(client_->cloud().token_cache(), std::nullopt);
  answer("/api/v1/agent/team-config", {500, "{}"});
  EXPECT_EQ(run([this] { return client_->cloud().fetch_upload_limits(); }), std::nullopt);
  EXPECT_EQ(client_->cloud().upload_limits(), expected_limits);
  EXPECT_EQ(launches(), launched + 2);
  EXPECT_EQ(client_->cloud().token_cache(), expected_credentials());
}

TEST_F(CoreCloudTest, ProbeAsksWhoamiOnlyWhileTheCoreRunsAndASignInFailureForgetsTheToken) {
  start_client({concat(handshake(),
                       {token_step(), R"({"oneshot": "whoami", "stderr": "Error: not signed in",)"
                                      R"( "exit": 1})"})});
  auto idle = run([this] { return client_->cloud().probe_account(); });
  EXPECT_EQ(idle, records::WhoamiOutcome{records::WhoamiOutcome::Inconclusive{}});
  EXPECT_EQ(launches(), 0);

  connection();
  ASSERT_TRUE(run([this] { return client_->cloud().access_token(); }));
  auto probed = run([this] { return client_->cloud().probe_account(); });
  EXPECT_EQ(probed, records::WhoamiOutcome{records::WhoamiOutcome::SignedOut{}});
  EXPECT_EQ(client_->cloud().token_cache(), std::nullopt);

  // The account endpoint refuses the token; the probe then finds nobody signed in.
  answer("/api/v1/agent/account", {401, "{}"});
  auto account = run([this] { return client_->cloud().fetch_account(); });
  EXPECT_EQ(account, records::WhoamiOutcome{records::WhoamiOutcome::SignedOut{}});
  EXPECT_EQ(client_->cloud().token_cache(), std::nullopt);
}

TEST_F(CoreCloudTest, AGatewaySignInThatDidNotSucceedForgetsTheTokenBeforeItsEvent) {
  auto notice = [](const char* status) {
    return Json({{"send",
                  {{"method", "account/gatewayOAuth/changed"}, {"params", {{"status", status}}}}}})
        .dump();
  };
  // The core waits for "fake/{name}", sends the notice, then answers.
  auto gated_notice = [&](const char* name, const char* status) {
    return std::vector<std::string>{
        fmt::format(R"({{"recv": {{"method": "fake/{}"}}, "as": "{}"}})", name, name),
        notice(status), fmt::format(R"({{"answer": "{}", "result": {{}}}})", name)};
  };
  std::vector<std::string> script = concat(handshake(), {token_step()});
  script = concat(std::move(script), gated_notice("one", "succeeded"));
  script = concat(std::move(script), gated_notice("two", "failed"));
  start_client({script}, quick_options(), standard_core_message_mapping());
  connection();
  ASSERT_TRUE(run([this] { return client_->cloud().access_token(); }));
  auto sign_in = [this] {
    auto event = next_event(
        [](const EngineEvent& e) { return e.get_if<EngineEvent::SignInStatus>() != nullptr; });
    return *event.get_if<EngineEvent::SignInStatus>();
  };

  ASSERT_TRUE(run([this] { return client_->request("fake/one", Json::object()); }));
  EXPECT_TRUE(sign_in().signed_in);
  EXPECT_EQ(client_->cloud().token_cache(), expected_credentials());

  ASSERT_TRUE(run([this] { return client_->request("fake/two", Json::object()); }));
  EXPECT_FALSE(sign_in().signed_in);
  EXPECT_EQ(client_->cloud().token_cache(), std::nullopt);
}

}  // namespace
}  // namespace kestrov_ide_engine::core
