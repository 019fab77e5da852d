#pragma once

// Tolerant readers of the loose JSON in which the agents report a thread's goal and
// plan: absent or mistyped values take defaults instead of failing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/goal_and_plan.h"
#include "kernel/json_text.h"

namespace kestrov_ide_engine::mapping {

// Trimmed and ASCII lower-cased: "paused", "blocked", "usage_limited"/"usagelimited",
// "budget_limited"/"budgetlimited", "complete"/"completed"; every other text is Active.
timeline::GoalStatus parse_goal_status(std::string_view text);

// A goal from its JSON; none for null and for a missing or blank objective. Counts are
// read from their camel-case key, or from the snake-case key when the first is absent.
std::optional<timeline::ThreadGoal> parse_thread_goal(const kestrov_kernel::Json& value);

// The steps of a plan array, in order; elements without a non-blank "step" are skipped.
// Anything but an array gives no steps.
std::vector<timeline::PlanStep> plan_steps(const kestrov_kernel::Json& plan);

// One "- [x] content" line per entry of the lists, in order ("x" only for the exact
// status "completed", else a space; a missing content leaves the text empty).
std::vector<std::string> checklist_lines(const kestrov_kernel::Json& entries,
                                         const kestrov_kernel::Json& more = nullptr);

}  // namespace kestrov_ide_engine::mapping
