#include "engine/mapping/goal_and_plan.h"

#include <fmt/format.h>

#include "kernel/json_lookup.h"
#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

namespace {

using kestrov_kernel::Json;
using kestrov_kernel::member_of;
using kestrov_kernel::string_member;

// The first key when present (even with an unusable value), else the second; usable is a
// JSON integer that fits a signed 64-bit number.
std::optional<std::int64_t> count_of(const Json& object, std::string_view first,
                                     std::string_view second) {
  const Json* value = member_of(object, first);
  if (!value) value = member_of(object, second);
  return kestrov_kernel::json_i64(value);
}

}  // namespace

timeline::GoalStatus parse_goal_status(std::string_view text) {
  std::string word = kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(text));
  if (word == "paused") return timeline::GoalStatus::Paused;
  if (word == "blocked") return timeline::GoalStatus::Blocked;
  if (word == "usage_limited" || word == "usagelimited") return timeline::GoalStatus::UsageLimited;
  if (word == "budget_limited" || word == "budgetlimited")
    return timeline::GoalStatus::BudgetLimited;
  if (word == "complete" || word == "completed") return timeline::GoalStatus::Complete;
  return timeline::GoalStatus::Active;
}

std::optional<timeline::ThreadGoal> parse_thread_goal(const Json& value) {
  const std::string* objective = string_member(value, "objective");
  if (!objective) return std::nullopt;
  std::string_view trimmed = kestrov_kernel::trim_unicode(*objective);
  if (trimmed.empty()) return std::nullopt;
  timeline::ThreadGoal goal;
  goal.objective = std::string(trimmed);
  if (const std::string* status = string_member(value, "status"))
    goal.status = parse_goal_status(*status);
  goal.tokens_used = count_of(value, "tokensUsed", "tokens_used").value_or(0);
  goal.token_budget = count_of(value, "tokenBudget", "token_budget");
  goal.time_used_seconds = count_of(value, "timeUsedSeconds", "time_used_seconds").value_or(0);
  return goal;
}

std::vector<timeline::PlanStep> plan_steps(const Json& plan) {
  std::vector<timeline::PlanStep> steps;
  if (!plan.is_array()) return steps;
  for (const Json& element : plan) {
    const std::string* step = string_member(element, "step");
    if (!step) continue;
    std::string_view text = kestrov_kernel::trim_unicode(*step);
    if (text.empty()) continue;
    std::uint8_t status = timeline::STEP_PENDING;
    if (const std::string* word = string_member(element, "status")) {
      if (*word == "completed")
        status = timeline::STEP_COMPLETED;
      else if (*word == "inProgress" || *word == "in_progress")
        status = timeline::STEP_IN_PROGRESS;
    }
    steps.push_back(timeline::PlanStep{std::string(text), status});
  }
  return steps;
}

std::vector<std::string> checklist_lines(const Json& entries, const Json& more) {
  std::vector<std::string> lines;
  for (const Json* list : {&entries, &more}) {
    if (!list->is_array()) continue;
    for (const Json& entry : *list) {
      const std::string* status = string_member(entry, "status");
      const std::string* content = string_member(entry, "content");
      lines.push_back(fmt::format("- [{}] {}", status && *status == "completed" ? "x" : " ",
                                  content ? std::string_view(*content) : std::string_view()));
    }
  }
  return lines;
}

}  // namespace kestrov_ide_engine::mapping
