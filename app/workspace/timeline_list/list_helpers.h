#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/workspace/entries/entry_renderers.h"
#include "engine/chat/reply_extras.h"
#include "engine/conversation/timeline.h"

// The pure decisions behind the timeline's rows: which entries are reordered, folded into
// runs or skipped, and how far a user's message got. Functions of their arguments only.
namespace kestrov_ide::workspace::timeline_list {

using kestrov_ide_engine::conversation::TimelineEntry;
using ReplyDetails = std::map<std::string, kestrov_ide_engine::chat::ReplyExtras, std::less<>>;

// Entries of the kinds below, as the helpers tell them apart.
bool is_user_message(const TimelineEntry& entry);
bool is_agent_message(const TimelineEntry& entry);
bool is_command(const TimelineEntry& entry);
// A reasoning entry of a turn that has ended.
bool is_settled_reasoning(const TimelineEntry& entry);
// A harness tool, a named tool call or a web search.
bool is_tool_like(const TimelineEntry& entry);
// Tool work that the step card of a core turn folds: tool calls, commands, file changes and
// web searches.
bool is_work_entry(const TimelineEntry& entry);
// Anything the agent said or did: not the user's message, a marker, an unknown item or a
// note of the client (context card, request, notice, note, turn end).
bool is_reply_entry(const TimelineEntry& entry);

// The order a turn's entries are drawn in: as they came, except that tool work and web
// searches the engine reported after the turn's only answer move in front of it.
std::vector<std::size_t> display_order(std::span<const TimelineEntry> entries);

// The positions without the internal "next_step" tool calls (no server).
std::vector<std::size_t> drop_next_step_calls(std::span<const std::size_t> positions,
                                              std::span<const TimelineEntry> entries);

// The entries at `positions`, in that order; positions past the end are left out.
std::vector<const TimelineEntry*> entries_at(std::span<const std::size_t> positions,
                                             std::span<const TimelineEntry> entries);

struct ToolRun {
  bool is_run = false;
  std::size_t last = 0;
};
// The run of tool-like entries that starts at `start`, passing over reasoning of ended turns;
// a single entry is a run only when it is a harness tool.
ToolRun tool_run_extent(std::span<const TimelineEntry* const> entries, std::size_t start);

// What a tool-like entry calls: its title, "server.tool" or "web_search".
std::optional<std::string> tool_run_label(const TimelineEntry& entry);

// An answer still being written that has nothing to show yet.
bool is_blank_answer(const TimelineEntry& entry, const ReplyDetails& details);

// How far the user's message at `position` got (Delivery::None for no mark). `awaiting`: the
// timeline runs a turn; `current`: the timeline has a last user message, at
// `current_position`.
entries::Delivery user_message_marker(std::span<const TimelineEntry> entries, std::size_t position,
                                      bool awaiting, bool current, std::size_t current_position);

// The documents the entries created (files of the kinds people open, each path once).
std::vector<std::string> created_documents(std::span<const TimelineEntry* const> entries);

// The texts of `texts` that `set` lacks, in order.
std::vector<std::string> strings_not_in_set(const std::vector<std::string>& texts,
                                            const std::set<std::string, std::less<>>& set);

}  // namespace kestrov_ide::workspace::timeline_list
