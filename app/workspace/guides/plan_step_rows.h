#pragma once

#include "engine/timeline/goal_and_plan.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The two looks of a plan step: a compact chip in the plan strip's head and a row of the
// strip's expanded list.
namespace kestrov_ide::workspace::guides {

// A row of the expanded list: a ring, a spinner or a check by status, then the whole
// step, which wraps; a done step is struck through.
toolkit::Div& plan_step_row(const kestrov_ide_engine::timeline::PlanStep& step,
                            const toolkit::App& app);

// A chip of the head, at most 180 px wide, its text on one line. While the user is
// awaited (`awaiting_user`) the step in progress shows a waiting clock in the warning
// colour instead of a spinner; when no turn runs (`running` false) it shows a still clock,
// since nothing works on it and a spinner would draw frames for ever.
toolkit::Div& plan_head_step_row(const kestrov_ide_engine::timeline::PlanStep& step,
                                 bool awaiting_user, bool running, const toolkit::App& app);

}  // namespace kestrov_ide::workspace::guides
