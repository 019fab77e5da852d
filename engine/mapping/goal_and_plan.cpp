#include "engine/mapping/goal_and_plan.h"

#include <fmt/format.h>

#include "kernel/text.h"

namespace kestrov_ide_engine::mapping {

namespace {

using kestrov_kernel::Json;

// A JSON integer that fits a signed 64-bit number; fractions and larger values do not.
std::optional<std::int64_t> usable_integer(const Json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    std::uint64_t n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(n);
  }
  return std::nullopt;
}

// The first key when present (even with an unusable value), else the second.
std::optional<std::int64_t> count_of(const Json& object, const char* first, const char* second) {
  auto found = object.find(first);
  if (found == object.end()) found = object.find(second);
  if (found == object.end()) return std::nullopt;
  return usable_integer(*found);
}

const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace

GoalStatus parse_goal_status(std::string_view text) {
  std::string word = kestrov_kernel::ascii_lower(kestrov_kernel::trim_unicode(text));
  if (word == "paused") return GoalStatus::Paused;
  if (word == "blocked") return GoalStatus::Blocked;
  if (word == "usage_limited" || word == "usagelimited") return GoalStatus::UsageLimited;
  if (word == "budget_limited" || word == "budgetlimited") return GoalStatus::BudgetLimited;
  if (word == "complete" || word == "completed") return GoalStatus::Complete;
  return GoalStatus::Active;
}

std::optional<ThreadGoal> parse_thread_goal(const Json& value) {
  const Json* objective = member(value, "objective");
  if (!objective || !objective->is_string()) return std::nullopt;
  std::string_view trimmed = kestrov_kernel::trim_unicode(objective->get_ref<const std::string&>());
  if (trimmed.empty()) return std::nullopt;
  ThreadGoal goal;
  goal.objective = std::string(trimmed);
  if (const Json* status = member(value, "status"); status && status->is_string())
    goal.status = parse_goal_status(status->get_ref<const std::string&>());
  goal.tokens_used = count_of(value, "tokensUsed", "tokens_used").value_or(0);
  goal.token_budget = count_of(value, "tokenBudget", "token_budget");
  goal.time_used_seconds = count_of(value, "timeUsedSeconds", "time_used_seconds").value_or(0);
  return goal;
}

std::vector<PlanStep> plan_steps(const Json& plan) {
  std::vector<PlanStep> steps;
  if (!plan.is_array()) return steps;
  for (const Json& element : plan) {
    const Json* step = member(element, "step");
    if (!step || !step->is_string()) continue;
    std::string_view text = kestrov_kernel::trim_unicode(step->get_ref<const std::string&>());
    if (text.empty()) continue;
    std::uint8_t status = STEP_PENDING;
    if (const Json* word = member(element, "status"); word && word->is_string()) {
      const auto& name = word->get_ref<const std::string&>();
      if (name == "completed")
        status = STEP_COMPLETED;
      else if (name == "inProgress" || name == "in_progress")
        status = STEP_IN_PROGRESS;
    }
    steps.push_back(PlanStep{std::string(text), status});
  }
  return steps;
}

std::vector<std::string> checklist_lines(const Json& entries, const Json& more) {
  std::vector<std::string> lines;
  for (const Json* list : {&entries, &more}) {
    if (!list->is_array()) continue;
    for (const Json& entry : *list) {
      const Json* status = member(entry, "status");
      const Json* content = member(entry, "content");
      bool done =
          status && status->is_string() && status->get_ref<const std::string&>() == "completed";
      std::string_view text;
      if (content && content->is_string()) text = content->get_ref<const std::string&>();
      lines.push_back(fmt::format("- [{}] {}", done ? "x" : " ", text));
    }
  }
  return lines;
}

}  // namespace kestrov_ide_engine::mapping
