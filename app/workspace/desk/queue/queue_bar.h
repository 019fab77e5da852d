#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/workspace/prompt/send_queue.h"
#include "toolkit/element/div.h"
#include "toolkit/forward.h"

// The bar above the composer that lists the prompts waiting for the shown session.
namespace kestrov_ide::workspace::desk {

// What the rows' buttons do with a prompt's number.
struct QueueBarActions {
  std::function<void(std::uint64_t number, int step, toolkit::App&)> move;
  std::function<void(std::uint64_t number, toolkit::App&)> steer;
  std::function<void(std::uint64_t number, toolkit::App&)> remove;
};

// The row's text: the prompt's first line (a carriage return before the break dropped), or,
// for an empty text, its attachments' names joined by ", ".
std::string queued_prompt_preview(const prompt::QueuedPrompt& queued);

// One row ("#1", preview, "+2" badge, ↑ on all but the first row, ↓, Steer for a core prompt
// while the turn runs, remove), each button keyed by the prompt's number.
toolkit::Div& queued_prompt_row(std::size_t position, const prompt::QueuedPrompt& queued,
                                bool running, const QueueBarActions& actions,
                                const toolkit::App& app);

// The bar ("composer-queue-bar"): a spinner, "Queued (n)" and the hint, then one row per
// waiting prompt in the order they will be sent.
toolkit::Div& render_queue_bar(const std::vector<const prompt::QueuedPrompt*>& waiting,
                               bool running, const QueueBarActions& actions,
                               const toolkit::App& app);

}  // namespace kestrov_ide::workspace::desk
