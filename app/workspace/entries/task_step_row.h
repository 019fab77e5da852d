#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/div.h"

// The rows of a task-steps entry: a mark of the step's state and its text.
namespace kestrov_ide::workspace::entries {

// "Task steps · {done}/{total}".
std::string task_steps_title(std::size_t done, std::size_t total);

// The row of `step`, the `index`-th step of the entry `entry_key`. A step in progress spins
// only while its turn runs (`settled` false); after the turn it shows a still clock.
toolkit::Div& task_step_row(std::string_view entry_key,
                            const kestrov_ide_engine::timeline::PlanStep& step, std::size_t index,
                            bool settled, const EntryContext& ctx, toolkit::Window& window);

}  // namespace kestrov_ide::workspace::entries
