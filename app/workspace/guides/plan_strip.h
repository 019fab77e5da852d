#pragma once

#include <vector>

#include "engine/timeline/goal_and_plan.h"
#include "toolkit/element/div.h"
#include "toolkit/element/interactivity.h"
#include "toolkit/forward.h"

// The bar under the session header that follows the agent's plan ("plan-strip"): a head
// ("plan-strip-head") with the count of done steps and a chip per step, and while
// expanded the whole list under it ("plan-strip-steps"), which scrolls past 220 px.
namespace kestrov_ide::workspace::guides {

struct PlanStripInputs {
  std::vector<kestrov_ide_engine::timeline::PlanStep> steps;
  bool awaiting_user = false;
  // The session runs a turn.
  bool running = true;
  bool expanded = false;
};

// A click anywhere on the head runs `toggle`.
toolkit::Div& plan_strip(const PlanStripInputs& inputs, toolkit::ClickHandler toggle,
                         const toolkit::App& app);

}  // namespace kestrov_ide::workspace::guides
