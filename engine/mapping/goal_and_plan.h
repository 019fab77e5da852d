#pragma once

// Tolerant readers of the loose JSON in which the agents report a thread's goal and
// plan: absent or mistyped values take defaults instead of failing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::mapping {

// How a goal stands.
enum class GoalStatus : std::uint8_t {
  Active = 0,
  Paused = 1,
  Blocked = 2,
  UsageLimited = 3,
  BudgetLimited = 4,
  Complete = 5,
};

// Trimmed and ASCII lower-cased: "paused", "blocked", "usage_limited"/"usagelimited",
// "budget_limited"/"budgetlimited", "complete"/"completed"; every other text is Active.
GoalStatus parse_goal_status(std::string_view text);

// The objective of a core thread with what has been spent on it.
struct ThreadGoal {
  std::string objective;  // trimmed, never empty
  GoalStatus status = GoalStatus::Active;
  std::int64_t tokens_used = 0;
  std::optional<std::int64_t> token_budget;
  std::int64_t time_used_seconds = 0;

  bool operator==(const ThreadGoal&) const = default;
};

// A goal from its JSON; none for null and for a missing or blank objective. Counts are
// read from their camel-case key, or from the snake-case key when the first is absent.
std::optional<ThreadGoal> parse_thread_goal(const kestrov_kernel::Json& value);

// Plan step states.
inline constexpr std::uint8_t STEP_PENDING = 0;
inline constexpr std::uint8_t STEP_IN_PROGRESS = 1;
inline constexpr std::uint8_t STEP_COMPLETED = 2;

// One step of a plan.
struct PlanStep {
  std::string step;  // trimmed, never empty
  std::uint8_t status = STEP_PENDING;

  bool operator==(const PlanStep&) const = default;
};

// The steps of a plan array, in order; elements without a non-blank "step" are skipped.
// Anything but an array gives no steps.
std::vector<PlanStep> plan_steps(const kestrov_kernel::Json& plan);

// One "- [x] content" line per entry of the lists, in order ("x" only for the exact
// status "completed", else a space; a missing content leaves the text empty).
std::vector<std::string> checklist_lines(const kestrov_kernel::Json& entries,
                                         const kestrov_kernel::Json& more = nullptr);

}  // namespace kestrov_ide_engine::mapping
