#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/testing_core.h"

namespace kestrov_ide_engine::core {
namespace {

using api::EngineError;
using kestrov_kernel::Json;
using testing::concat;
using testing::CoreClientTest;
using testing::handshake;

// The handshake, then each method taken in turn, its exact line echoed and answered.
std::vector<std::string> answering(
    std::initializer_list<std::pair<std::string_view, std::string_view>> answers) {
  std::vector<std::string> all = handshake();
  int n = 0;
  for (const auto& [method, answer] : answers) {
    const std::string name = "r" + std::to_string(++n);
    all = concat(std::move(all),
                 {fmt::format(R"({{"recv": {{"method": "{}"}}, "as": "{}"}})", method, name),
                  fmt::format(R"({{"echo": "{}"}})", name),
                  fmt::format(R"({{"answer": "{}", {}}})", name, answer)});
  }
  return all;
}

TEST_F(CoreClientTest, GoalRequestsCarryTheUsersChangeAndReadTheGoalBack) {
  start_client({answering({
      {"thread/goal/set",
       R"("result": {"goal": {"objective": " Ship it ", "status": "paused", "tokensUsed": 7}})"},
      {"thread/goal/set", R"("result": {})"},
      {"thread/goal/clear", R"("result": {})"},
      {"thread/goal/clear", R"("error": {"code": 1, "message": "no goal"})"},
  })});
  auto paused = run([this] { return client_->set_goal("t1", {.paused = true}); });
  ASSERT_TRUE(paused) << paused.error().text();
  ASSERT_TRUE(*paused);
  EXPECT_EQ((*paused)->objective, "Ship it");
  EXPECT_EQ((*paused)->status, timeline::GoalStatus::Paused);
  EXPECT_EQ((*paused)->tokens_used, 7);
  EXPECT_EQ(next_line(), R"({"id":2,"method":"thread/goal/set","params":{"threadId":"t1",)"
                         R"("origin":"user","status":"paused"}})");

  auto set =
      run([this] { return client_->set_goal("t1", {.objective = "Write docs", .paused = false}); });
  ASSERT_TRUE(set);
  EXPECT_EQ(*set, std::nullopt);
  EXPECT_EQ(next_line(), R"({"id":3,"method":"thread/goal/set","params":{"threadId":"t1",)"
                         R"("origin":"user","objective":"Write docs","status":"active"}})");

  EXPECT_TRUE(run([this] { return client_->clear_goal("t1"); }));
  EXPECT_EQ(next_line(), R"({"id":4,"method":"thread/goal/clear","params":{"threadId":"t1",)"
                         R"("origin":"user"}})");
  auto refused = run([this] { return client_->clear_goal("t2"); });
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EngineError::core("no goal"));
}

TEST_F(CoreClientTest, ApprovingARefusedActionSendsItsReviewBack) {
  start_client({answering({{"thread/approveGuardianDeniedAction", R"("result": {})"},
                           {"thread/approveGuardianDeniedAction",
                            R"("error": {"code": 1, "message": "review expired"})"}})});
  const Json event = Json::parse(R"({"id":"r1","status":"denied","action":{"type":"command"}})");
  EXPECT_TRUE(run([&] { return client_->approve_guard_denial("t1", event); }));
  EXPECT_EQ(next_line(),
            R"({"id":2,"method":"thread/approveGuardianDeniedAction","params":{"threadId":"t1",)"
            R"("event":{"id":"r1","status":"denied","action":{"type":"command"}}}})");
  auto failed = run([&] { return client_->approve_guard_denial("t1", event); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), EngineError::core("review expired"));
}

TEST_F(CoreClientTest, FileSearchAndSkillsAreReadFromTheirAnswers) {
  start_client({answering({
      {"fuzzyFileSearch",
       R"("result": {"files": [{"root": "/p", "path": "src/a.rs", "file_name": "a.rs"},)"
       R"( {"root": "/p", "path": "src", "match_type": "directory"}, {"path": "lost"}]})"},
      {"skills/list", R"("result": {"data": [{"skills": [{"name": "review", "path": "/s/r",)"
                      R"( "description": "Reviews"}]}]})"},
      {"fuzzyFileSearch", R"("error": {"code": -32601, "message": "unknown method"})"},
  })});
  auto files = run([this] { return client_->search_files("a", {"/p"}, "composer-mention"); });
  ASSERT_TRUE(files) << files.error().text();
  EXPECT_EQ(*files, (std::vector<protocol::FileMatch>{{"a.rs", "src/a.rs", "/p/src/a.rs", false},
                                                      {"src", "src", "/p/src", true}}));
  EXPECT_EQ(next_line(), R"({"id":2,"method":"fuzzyFileSearch","params":{"query":"a",)"
                         R"("roots":["/p"],"cancellationToken":"composer-mention"}})");

  auto skills = run([this] { return client_->list_skills({"/p"}); });
  ASSERT_TRUE(skills);
  EXPECT_EQ(*skills, (std::vector<protocol::CoreSkill>{{"review", "Reviews", "/s/r", true}}));
  EXPECT_EQ(next_line(), R"({"id":3,"method":"skills/list","params":{"cwds":["/p"]}})");

  auto failed = run([this] { return client_->search_files("b", {"/p"}, "composer-mention"); });
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), EngineError::core("unknown method"));
}

}  // namespace
}  // namespace kestrov_ide_engine::core
