#pragma once

#include "app/workspace/entries/entry_context.h"

// Where an agent answer stands in its session: what the answer renderer is told.
namespace kestrov_ide::workspace::entries {

struct AnswerFlags {
  bool streaming = false;  // its turn still runs and the answer is not settled
  bool newest = false;     // the session's last answer
  bool final = false;      // the settled answer its turn ends with
};

// The flags of the answer `entry` of `ctx.timeline`. Without a shown session all are off.
// An answer is final when it is settled, holds text, and nothing of consequence follows it
// in its turn: a later answer with text, a plan, a command, a file change, a tool call, a
// sub-agent, an image or a request. Tool calls and web searches after the single answer
// of a turn do not count, because the list shows them before it.
AnswerFlags answer_flags(const conversation::TimelineEntry& entry, const EntryContext& ctx);
// Only the first flag, without looking at the rest of the timeline: what the answer itself
// draws every frame.
bool answer_streams(const conversation::TimelineEntry& entry, const EntryContext& ctx);

}  // namespace kestrov_ide::workspace::entries
