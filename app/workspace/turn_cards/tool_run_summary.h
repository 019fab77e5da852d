#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/conversation/timeline.h"

// What the header of a tool-run card says about its entries: how many tools ran, whether
// one still runs, how many failed, and their names.
namespace kestrov_ide::workspace::turn_cards {

struct ToolRunSummary {
  std::size_t tools = 0;
  bool running = false;
  std::size_t failed = 0;
  // Distinct names, in order of first appearance.
  std::vector<std::string> names;
};

// The name a tool entry is listed under: the tool's name, "server.tool" for a tool of a
// named server, "web_search" for a web search; none for any other entry.
std::optional<std::string> tool_entry_name(
    const kestrov_ide_engine::conversation::TimelineEntry& entry);

// Counts the tool entries of the group; other entries (finished reasoning between the
// calls) are passed over.
ToolRunSummary summarize_tool_run(
    std::span<const kestrov_ide_engine::conversation::TimelineEntry* const> group);

// The first three names joined with ", ", and ", …" after them when there are more.
std::string tool_names_text(const std::vector<std::string>& names);

// "Used 2 tools" / "Using 1 tool" in the UI language.
std::string tools_used_label(std::size_t count, bool running);

}  // namespace kestrov_ide::workspace::turn_cards
