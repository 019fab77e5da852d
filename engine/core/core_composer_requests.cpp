// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/mapping/goal_and_plan.h"
#include "kernel/json_lookup.h"

namespace kestrov_ide_engine::core {

using kestrov_kernel::Json;

namespace {

// Goal changes made here are the user's, not the agent's.
Json user_goal_params(const std::string& thread_id) {
  return Json{{"threadId", thread_id}, {"origin", "user"}};
}

}  // namespace

CoreClient::Result<std::optional<timeline::ThreadGoal>> CoreClient::set_goal(std::string thread_id,
                                                                             GoalUpdate update) {
  Json params = user_goal_params(thread_id);
  if (update.objective) params["objective"] = *update.objective;
  if (update.paused) params["status"] = *update.paused ? "paused" : "active";
  auto answer = co_await request("thread/goal/set", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  const Json* goal = kestrov_kernel::member_of(*answer, "goal");
  co_return goal ? mapping::parse_thread_goal(*goal) : std::nullopt;
}

CoreClient::Result<void> CoreClient::clear_goal(std::string thread_id) {
  auto answer = co_await request("thread/goal/clear", user_goal_params(thread_id));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<void> CoreClient::approve_guard_denial(std::string thread_id, Json event) {
  Json params = {{"threadId", thread_id}, {"event", std::move(event)}};
  auto answer = co_await request("thread/approveGuardianDeniedAction", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<std::vector<protocol::FileMatch>> CoreClient::search_files(
    std::string query, std::vector<std::string> roots, std::string cancellation_token) {
  auto answer = co_await request("fuzzyFileSearch",
                                 protocol::file_search_params(query, roots, cancellation_token));
  if (!answer) co_return std::unexpected(answer.error());
  co_return protocol::read_file_matches(*answer);
}

CoreClient::Result<std::vector<protocol::CoreSkill>> CoreClient::list_skills(
    std::vector<std::string> cwds) {
  auto answer = co_await request("skills/list", protocol::skills_list_params(cwds));
  if (!answer) co_return std::unexpected(answer.error());
  co_return protocol::parse_skills_list(*answer);
}

}  // namespace kestrov_ide_engine::core
