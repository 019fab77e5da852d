#include "engine/cloud/agent_cloud.h"

#include "engine/cloud/testing_http.h"
#include "kernel/async/testing_async.h"
#include "kernel/log.h"

#include <gtest/gtest.h>

#include <map>

namespace kestrov_ide_engine::cloud {
namespace {

using namespace std::chrono_literals;
using api::EngineError;
using cli::CliOutput;
using kestrov_kernel::Json;
using records::WhoamiOutcome;
using testing::CannedResponse;
using testing::ReceivedRequest;
using testing::TestHttpServer;
using CliResult = std::expected<cli::CliOutput, EngineError>;

cli::CliOutput token_output(const std::string& base_url) {
  return {0, Json{{"token", "tok-1"}, {"base_url", base_url}}.dump(), ""};
}

// The cloud service on 127.0.0.1 with scripted answers per path, and a scripted agent CLI.
class AgentCloudTest : public ::testing::Test {
 protected:
  AgentCloudTest()
      : server_([this](const ReceivedRequest& request) {
          std::lock_guard lock(mutex_);
          std::string path = request.target.substr(0, request.target.find('?'));
          auto found = answers_.find(path);
          return found == answers_.end() ? CannedResponse{404, "{}"} : found->second;
        }),
        http_(std::make_shared<HttpClient>(core_http_options("1.2.3"))) {
    http_ = std::make_shared<HttpClient>(direct_options());
    cli_["token"] = token_output(server_.base_url() + "/v1/");
  }

  static HttpClientOptions direct_options() {
    HttpClientOptions options = core_http_options("1.2.3");
    options.choose_proxy = [](const ProxyDestination&) -> ProxyChoice {
      return DirectConnection{};
    };
    return options;
  }

  AgentCloud& cloud() {
    if (!cloud_) {
      CliRunner runner = [this](std::vector<std::string> args,
                                std::chrono::milliseconds) -> boost::asio::awaitable<CliResult> {
        cli_runs_.push_back(args);
        co_return cli_.at(args.at(0));
      };
      AccountProbe probe = [this]() -> boost::asio::awaitable<records::WhoamiOutcome> {
        ++probes_;
        co_return probe_outcome_;
      };
      cloud_ = std::make_unique<AgentCloud>(runtime_.executor(), http_, "1.2.3", runner, probe,
                                            CloudTimeLimits{});
    }
    return *cloud_;
  }

  void answer(const std::string& path, CannedResponse response) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(response);
  }

  template <class Body>
  auto run(Body body) {
    auto result = kestrov_kernel::await_on(runtime_, std::move(body));
    if (!result) throw std::runtime_error("the task did not finish: " + result.error().message);
    return std::move(*result);
  }

  std::vector<std::string> targets() const {
    std::vector<std::string> out;
    for (const auto& request : server_.requests()) out.push_back(request.target);
    return out;
  }

  std::size_t runs_of(const std::string& command) const {
    return std::ranges::count_if(cli_runs_,
                                 [&](const auto& args) { return args.at(0) == command; });
  }

  std::mutex mutex_;
  std::map<std::string, CannedResponse> answers_;
  TestHttpServer server_;
  kestrov_kernel::IoRuntime runtime_{1};
  std::shared_ptr<HttpClient> http_;
  std::map<std::string, CliResult> cli_;
  std::vector<std::vector<std::string>> cli_runs_;
  records::WhoamiOutcome probe_outcome_{records::WhoamiOutcome::Inconclusive{}};
  int probes_ = 0;
  std::unique_ptr<AgentCloud> cloud_;
};

TEST(AgentBaseTest, DropsTrailingSlashesAndOneVersionSuffix) {
  const std::pair<std::string, std::string> cases[] = {
      {"https://api.example.com/v1/", "https://api.example.com"},
      {"https://api.example.com/v1//", "https://api.example.com"},
      {"https://api.example.com/v1", "https://api.example.com"},
      {"https://api.example.com/v1/v1", "https://api.example.com/v1"},
      {"https://api.example.com/api", "https://api.example.com/api"},
      {"https://api.example.com/api/", "https://api.example.com/api"},
      {"https://api.example.com/xv1", "https://api.example.com/xv1"},
  };
  for (const auto& [base, expected] : cases) EXPECT_EQ(agent_base(base), expected) << base;
  EXPECT_EQ(trim_trailing_slashes("https://api.example.com/v1//"), "https://api.example.com/v1");
}

TEST_F(AgentCloudTest, AccessTokenIsCachedUntilCleared) {
  auto first = run([&] { return cloud().access_token(); });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->token, "tok-1");
  EXPECT_EQ(first->base_url, server_.base_url() + "/v1");
  auto second = run([&] { return cloud().access_token(); });
  EXPECT_EQ(second, first);
  EXPECT_EQ(runs_of("token"), 1u);
  EXPECT_EQ(cli_runs_.at(0), (std::vector<std::string>{"token", "--json"}));

  cloud().clear_credentials();
  run([&] { return cloud().access_token(); });
  EXPECT_EQ(runs_of("token"), 2u);
}

TEST_F(AgentCloudTest, AccessTokenFailuresSayWhy) {
  struct Case {
    CliResult cli;
    EngineError expected;
  };
  const Case cases[] = {
      {cli::CliOutput{1, "", "Error: not logged in\nrun kestrov login"},
       EngineError::core("not logged in")},
      {cli::CliOutput{0, R"({"base_url":"https://x"})", ""},
       EngineError::core("`kestrov token` printed no key")},
      {std::unexpected(EngineError::message("the core is not running")),
       EngineError::message("the core is not running")},
  };
  for (const auto& c : cases) {
    cli_["token"] = c.cli;
    cloud().clear_credentials();
    auto credentials = run([&] { return cloud().access_token(); });
    ASSERT_FALSE(credentials);
    EXPECT_EQ(credentials.error(), c.expected) << c.expected.text();
    EXPECT_FALSE(cloud().credential_cache().get());
  }
}

TEST_F(AgentCloudTest, EndpointsHangUnderTheAgentBaseAndCarryTheToken) {
  answer("/api/v1/agent/models", {200, R"({"data":[{"id":"m"}]})"});
  answer("/api/v1/agent/account", {200, R"({"user":{"email":"a@b.c"}})"});
  answer("/api/v1/agent/team-config", {200, "{}"});
  answer("/api/v1/agent/title", {200, R"({"title":"Hi there"})"});
  run([&] { return cloud().fetch_models(); });
  run([&] { return cloud().fetch_account(); });
  run([&] { return cloud().fetch_upload_limits(); });
  run([&] { return cloud().generate_session_title({"hello"}, std::nullopt); });

  EXPECT_EQ(targets(), (std::vector<std::string>{
                           "/api/v1/agent/models?client_version=1.2.3", "/api/v1/agent/account",
                           "/api/v1/agent/team-config", "/api/v1/agent/title"}));
  auto requests = server_.requests();
  for (const auto& request : requests) {
    EXPECT_EQ(request.header("authorization"), "Bearer tok-1") << request.target;
    EXPECT_EQ(request.header("accept"), "application/json") << request.target;
    EXPECT_LT(request.header_index("authorization"), request.header_index("accept"));
    EXPECT_EQ(request.header("user-agent"), "KESTROV Ruderuz/1.2.3 (linux; x86_64)");
  }
  EXPECT_EQ(requests[1].header("cache-control"), "no-cache");
  EXPECT_LT(requests[1].header_index("accept"), requests[1].header_index("cache-control"));
  EXPECT_FALSE(requests[0].header("cache-control"));
  EXPECT_EQ(requests[3].method, "POST");

  // A base URL ending in "/api" keeps it.
  cli_["token"] = token_output(server_.base_url() + "/api/");
  cloud().clear_credentials();
  run([&] { return cloud().fetch_upload_limits(); });
  EXPECT_EQ(targets().back(), "/api/api/v1/agent/team-config");
}

TEST_F(AgentCloudTest, ModelsComeFromTheServiceElseFromTheCli) {
  struct Case {
    std::string name;
    CannedResponse endpoint;
    CliResult cli;
    std::expected<Json, EngineError> expected;
    bool token_kept;
  };
  const Case cases[] = {
      {"service", {200, R"({"data":[1]})"}, cli::CliOutput{0, "[2]", ""}, Json{1}, true},
      {"service without data",
       {200, R"({"models":[1]})"},
       cli::CliOutput{0, "[2]", ""},
       Json{{"models", {1}}},
       true},
      {"no endpoint", {404, "{}"}, cli::CliOutput{0, " [2]\n", ""}, Json{2}, true},
      {"body not JSON", {200, "<html>"}, cli::CliOutput{0, "[2]", ""}, Json{2}, true},
      {"token refused", {401, "{}"}, cli::CliOutput{0, "[2]", ""}, Json{2}, false},
      {"cli fails",
       {500, "{}"},
       cli::CliOutput{1, "\nError: quota exceeded\nmore", "  \n"},
       std::unexpected(EngineError::core("quota exceeded")),
       true},
      {"cli prints no JSON",
       {404, "{}"},
       cli::CliOutput{0, "[1,\n oops]", ""},
       std::unexpected(EngineError::core(
           "syntax error while parsing value - invalid literal; last read: '1,<U+000A> o' at "
           "line 2 column 2")),
       true},
      {"core stopped",
       {404, "{}"},
       std::unexpected(EngineError::message("the core is not running")),
       std::unexpected(EngineError::message("the core is not running")),
       true},
  };
  for (const auto& c : cases) {
    answer("/api/v1/agent/models", c.endpoint);
    cli_["models"] = c.cli;
    cloud().clear_credentials();
    auto models = run([&] { return cloud().fetch_models(); });
    EXPECT_EQ(models, c.expected) << c.name << ": "
                                  << (models ? models->dump() : models.error().text());
    EXPECT_EQ(cloud().credential_cache().get().has_value(), c.token_kept) << c.name;
  }
}

TEST_F(AgentCloudTest, ModelsWithoutCredentialsAskTheCliAlone) {
  cli_["token"] = cli::CliOutput{1, "", "not logged in"};
  cli_["models"] = cli::CliOutput{0, "[3]", ""};
  auto models = run([&] { return cloud().fetch_models(); });
  EXPECT_EQ(models, Json{3});
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(AgentCloudTest, AccountFromTheServiceElseFromTheProbe) {
  const records::WhoamiOutcome inconclusive{records::WhoamiOutcome::Inconclusive{}};
  const records::WhoamiOutcome signed_out{records::WhoamiOutcome::SignedOut{}};
  const records::WhoamiOutcome probed{
      records::WhoamiOutcome::SignedIn{{"Probe", "p@x", std::nullopt}}};
  const records::WhoamiOutcome served{
      records::WhoamiOutcome::SignedIn{{"a@b", "a@b", std::nullopt}}};
  const CliResult token = token_output(server_.base_url());
  struct Case {
    std::string name;
    CliResult token;
    CannedResponse endpoint;
    records::WhoamiOutcome probe;
    records::WhoamiOutcome expected;
    bool asks_service;
    int probes;
  };
  const Case cases[] = {
      {"service", token, {200, R"({"data":{"user":{"email":"a@b"}}})"}, probed, served, true, 0},
      {"service without data",
       token,
       {200, R"({"user":{"email":"a@b"}})"},
       probed,
       served,
       true,
       0},
      {"refused, probe finds nobody", token, {403, "{}"}, inconclusive, signed_out, true, 1},
      {"refused, probe signed in", token, {401, "{}"}, probed, probed, true, 1},
      {"service down", token, {503, "{}"}, inconclusive, inconclusive, true, 1},
      {"body not JSON", token, {200, "<html>"}, probed, probed, true, 1},
      {"cli signed out",
       cli::CliOutput{1, "", "Error: Not Logged In"},
       {200, "{}"},
       inconclusive,
       signed_out,
       false,
       1},
      {"cli other failure",
       cli::CliOutput{1, "", "disk full"},
       {200, "{}"},
       inconclusive,
       inconclusive,
       false,
       1},
      {"core stopped",
       std::unexpected(EngineError::message("the core is not running")),
       {200, "{}"},
       inconclusive,
       inconclusive,
       false,
       1},
  };
  for (const auto& c : cases) {
    cli_["token"] = c.token;
    answer("/api/v1/agent/account", c.endpoint);
    probe_outcome_ = c.probe;
    probes_ = 0;
    cloud().clear_credentials();
    std::size_t before = server_.requests().size();
    auto outcome = run([&] { return cloud().fetch_account(); });
    EXPECT_EQ(outcome, c.expected) << c.name;
    EXPECT_EQ(probes_, c.probes) << c.name;
    EXPECT_EQ(server_.requests().size(), before + (c.asks_service ? 1 : 0)) << c.name;
  }
}

TEST_F(AgentCloudTest, ARefusedAccountEmptiesTheCache) {
  answer("/api/v1/agent/account", {401, "{}"});
  run([&] { return cloud().fetch_account(); });
  EXPECT_FALSE(cloud().credential_cache().get());
}

TEST_F(AgentCloudTest, UploadLimitsAndWhatARefusalDoesToTheCache) {
  answer("/api/v1/agent/team-config",
         {200, R"({"data":{"upload_limits":{"max_image_bytes":2097152}}})"});
  auto limits = run([&] { return cloud().fetch_upload_limits(); });
  ASSERT_TRUE(limits);
  EXPECT_EQ(limits->image, 2097152u);
  EXPECT_EQ(limits->attached_file, records::AgentUploadLimits{}.attached_file);

  answer("/api/v1/agent/team-config", {500, "{}"});
  EXPECT_FALSE(run([&] { return cloud().fetch_upload_limits(); }));
  EXPECT_TRUE(cloud().credential_cache().get()) << "a failure other than a refusal keeps the pair";
  EXPECT_EQ(runs_of("token"), 1u);

  answer("/api/v1/agent/team-config", {403, "{}"});
  EXPECT_FALSE(run([&] { return cloud().fetch_upload_limits(); }));
  EXPECT_FALSE(cloud().credential_cache().get());
  run([&] { return cloud().fetch_upload_limits(); });
  EXPECT_EQ(runs_of("token"), 2u) << "the next query asks the CLI again";
}

TEST_F(AgentCloudTest, TitleFromTheTitleEndpointElseFromACompletion) {
  struct Case {
    std::string name;
    CannedResponse title;
    CannedResponse completion;
    std::optional<std::string> expected;
    std::size_t completions;
    bool token_kept;
  };
  const auto content = [](const std::string& text) {
    return CannedResponse{200, Json{{"choices", {{{"message", {{"content", text}}}}}}}.dump()};
  };
  const Case cases[] = {
      {"data title",
       {200, R"({"data":{"title":"Fix the login bug"}})"},
       {},
       "Fix the login bug",
       0,
       true},
      {"top-level title",
       {200, R"({"title":"\"Refactor the parser.\""})"},
       {},
       "Refactor the parser",
       0,
       true},
      {"no title member",
       {200, R"({"data":{"name":"x"}})"},
       content("Other"),
       std::nullopt,
       0,
       true},
      {"title not a string",
       {200, R"({"data":{"title":5},"title":"x"})"},
       {},
       std::nullopt,
       0,
       true},
      {"body not JSON", {200, "title"}, {}, std::nullopt, 0, true},
      {"placeholder", {200, R"({"title":"Untitled"})"}, {}, std::nullopt, 0, true},
      {"server error", {500, "{}"}, content("Other"), std::nullopt, 0, true},
      {"title refused", {401, "{}"}, content("Other"), std::nullopt, 0, false},
      {"no endpoint", {404, "{}"}, content("Add dark mode"), "Add dark mode", 1, true},
      {"method not allowed", {405, "{}"}, content("Add dark mode"), "Add dark mode", 1, true},
      {"completion placeholder", {404, "{}"}, content("UNTITLED"), std::nullopt, 1, true},
      {"completion too short", {404, "{}"}, content("x"), std::nullopt, 1, true},
      {"completion without content",
       {404, "{}"},
       {200, R"({"choices":[]})"},
       std::nullopt,
       1,
       true},
      {"completion missing", {404, "{}"}, {404, "{}"}, std::nullopt, 1, true},
      {"completion refused", {404, "{}"}, {403, "{}"}, std::nullopt, 1, false},
  };
  for (const auto& c : cases) {
    answer("/api/v1/agent/title", c.title);
    answer("/v1/chat/completions", c.completion);
    cloud().clear_credentials();
    run([&] { return cloud().access_token(); });
    std::size_t before = server_.requests().size();
    auto title = run([&] { return cloud().generate_session_title({"fix it"}, std::nullopt); });
    EXPECT_EQ(title, c.expected) << c.name;
    auto asked = targets();
    EXPECT_EQ(asked.size(), before + 1 + c.completions) << c.name;
    if (c.completions) {
      EXPECT_EQ(asked.back(), "/v1/chat/completions") << c.name;
    }
    EXPECT_EQ(cloud().credential_cache().get().has_value(), c.token_kept) << c.name;
  }
}

TEST_F(AgentCloudTest, TitleRequestBodies) {
  answer("/api/v1/agent/title", {404, "{}"});
  answer("/v1/chat/completions", {200, "{}"});
  run([&] { return cloud().generate_session_title({"First ask", "Then this"}, std::nullopt); });
  run([&] { return cloud().generate_session_title({"Only"}, " gpt-5 \n"); });
  run([&] { return cloud().generate_session_title({"Blank model"}, "  "); });

  auto requests = server_.requests();
  ASSERT_EQ(requests.size(), 6u);
  EXPECT_EQ(requests[0].body, R"({"messages":["First ask","Then this"]})");
  EXPECT_EQ(requests[1].body,
            R"({"model":"gpt-4o-mini","messages":[{"role":"system","content":"Generate a concise )"
            R"(3 to 7 word session title summarizing the user's task, in the same language as the )"
            R"(user's message. Output ONLY the plain title with no quotes, markdown, or trailing )"
            R"(punctuation."},{"role":"user","content":"First ask\n\nThen this"}],"stream":false,)"
            R"("max_tokens":48,"temperature":0.2})");
  EXPECT_EQ(requests[1].header("content-type"), "application/json");
  EXPECT_EQ(requests[2].body, R"({"messages":["Only"],"model":"gpt-5"})");
  EXPECT_EQ(Json::parse(requests[3].body)["model"], "gpt-5");
  EXPECT_EQ(requests[4].body, R"({"messages":["Blank model"]})");
}

TEST_F(AgentCloudTest, NoTitleRequestWithoutMessagesOrCredentials) {
  answer("/api/v1/agent/title", {200, R"({"title":"Never asked"})"});
  EXPECT_FALSE(run([&] { return cloud().generate_session_title({}, std::nullopt); }));
  EXPECT_TRUE(cli_runs_.empty());

  cli_["token"] = cli::CliOutput{1, "", "not logged in"};
  EXPECT_FALSE(run([&] { return cloud().generate_session_title({"hi"}, std::nullopt); }));
  EXPECT_TRUE(server_.requests().empty());
}

TEST_F(AgentCloudTest, ACallerFromAnotherExecutorGetsItsAnswerAndACancelledOneAbandonsTheRequest) {
  kestrov_kernel::IoRuntime caller(1, "caller");
  answer("/api/v1/agent/title", {200, R"({"title":"From afar"})"});
  auto title = kestrov_kernel::await_on(
      caller, [&] { return cloud().generate_session_title({"hi"}, std::nullopt); });
  ASSERT_TRUE(title);
  EXPECT_EQ(*title, "From afar");

  kestrov_kernel::log::Capture capture;
  answer("/api/v1/agent/title", {.hang = true});
  std::size_t before = server_.requests().size();
  auto task = kestrov_kernel::spawn(
      caller.executor(), [&] { return cloud().generate_session_title({"hi"}, std::nullopt); });
  while (server_.requests().size() == before) std::this_thread::yield();
  task.cancel();
  // The transfer runs on the client's own thread, which notices the gone waiter shortly after.
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (capture.count(kestrov_kernel::log::Level::Debug, "abandoned POST") == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(capture.count(kestrov_kernel::log::Level::Debug, "abandoned POST"), 1u);
  // The client's runtime woke the caller's coroutines and may still hold the caller's
  // executor for a moment: its threads end before the caller's runtime goes.
  runtime_.stop();
}

}  // namespace
}  // namespace kestrov_ide_engine::cloud
