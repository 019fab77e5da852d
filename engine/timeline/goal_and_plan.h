#pragma once

// The goal of a thread and the steps of a plan, as the timeline and the engine events carry
// them; mapping/goal_and_plan.h reads them from the agents' JSON.

#include <cstdint>
#include <optional>
#include <string>

namespace kestrov_ide_engine::timeline {

// How a goal stands.
enum class GoalStatus : std::uint8_t {
  Active = 0,
  Paused = 1,
  Blocked = 2,
  UsageLimited = 3,
  BudgetLimited = 4,
  Complete = 5,
};

// The objective of a core thread with what has been spent on it.
struct ThreadGoal {
  std::string objective;  // trimmed, never empty
  GoalStatus status = GoalStatus::Active;
  std::int64_t tokens_used = 0;
  std::optional<std::int64_t> token_budget;
  std::int64_t time_used_seconds = 0;

  bool operator==(const ThreadGoal&) const = default;
};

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

}  // namespace kestrov_ide_engine::timeline
