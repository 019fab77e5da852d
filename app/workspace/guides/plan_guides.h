#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/goal_and_plan.h"

namespace kestrov_ide_engine::conversation {
class Timeline;
}

// What the session's guides read from its conversation: the agent's latest plan, whether
// the user is awaited, and the short texts of chapters and steps.
namespace kestrov_ide::workspace::guides {

// The first line of `text` that is not blank, trimmed; cut to 80 characters with "…".
// Empty when every line is blank.
std::string first_line_preview(std::string_view text);
// `text` without Markdown bold markers and backticks.
std::string strip_step_marks(std::string_view text);

// Whether a step counts as done: anything but pending and in progress.
bool step_completed(std::uint8_t status);
std::size_t completed_steps(const std::vector<kestrov_ide_engine::timeline::PlanStep>& steps);

// The steps of the newest to-do list of the conversation; empty without one.
std::vector<kestrov_ide_engine::timeline::PlanStep> latest_plan_steps(
    const kestrov_ide_engine::conversation::Timeline& timeline);
// Whether a request of the agent (an approval or a question) waits for the user's answer.
bool waits_for_user(const kestrov_ide_engine::conversation::Timeline& timeline);

// What decides whether the plan strip heads the session page.
struct PlanStripFacts {
  bool has_session = false;
  bool chat_engine = false;  // Chat AI has no plans of its own to follow
  std::size_t steps = 0;
  std::size_t done = 0;
  bool running = false;
  bool waits_for_user = false;
};
// A plan of two steps or more while it is unfinished, a turn runs or the user is awaited;
// a finished plan of an idle session stays out of the way.
bool plan_strip_shown(const PlanStripFacts& facts);

}  // namespace kestrov_ide::workspace::guides
