#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/timeline/goal_and_plan.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The bar that shows the goal of the shown core session above the composer.
namespace kestrov_ide::workspace::goal {

// "1.2M tok", "2M tok", "1000K tok", "999 tok"; a negative count reads as 0.
std::string format_token_count(std::int64_t tokens);
// "45s", "1m 15s", "2h 3m 4s".
std::string format_goal_seconds(std::int64_t seconds);
// The tokens and the time spent, each only when above 0, joined by " · "; none for neither.
std::optional<std::string> goal_meta_text(const kestrov_ide_engine::timeline::ThreadGoal& goal);

struct GoalBarActions {
  toolkit::ClickHandler toggle_pause;
  toolkit::ClickHandler edit;
  toolkit::ClickHandler save;
  toolkit::ClickHandler cancel;
  toolkit::ClickHandler clear;
};

// The bar ("ongoing-goal-bar"): the flame in the status colour, "Ongoing Goal", the status
// badge, then while `field` is given (the objective being edited) the field with save and
// cancel, else the objective, what was spent and the pause, edit and clear buttons.
toolkit::Div& render_goal_bar(const kestrov_ide_engine::timeline::ThreadGoal& goal,
                              toolkit::AnyElement field, GoalBarActions actions,
                              const toolkit::App& app);

}  // namespace kestrov_ide::workspace::goal
