#include "app/workspace/turn_cards/tool_run_summary.h"

#include <fmt/format.h>

#include <algorithm>

#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::turn_cards {

namespace {

using Item = kestrov_ide_engine::timeline::TimelineItem;
using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::ItemStatus;

// The status of a tool call; none for a web search, which has no status.
std::optional<ItemStatus> call_status(const Item& item) {
  if (const auto* tool = item.get_if<Item::HarnessTool>()) return tool->status;
  if (const auto* tool = item.get_if<Item::Tool>()) return tool->status;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> tool_entry_name(const TimelineEntry& entry) {
  const Item* item = entry.body.get_if<Item>();
  if (!item) return std::nullopt;
  if (const auto* tool = item->get_if<Item::HarnessTool>()) return tool->title;
  if (const auto* tool = item->get_if<Item::Tool>()) {
    if (tool->origin && !tool->origin->empty()) {
      return fmt::format("{}.{}", *tool->origin, tool->name);
    }
    return tool->name;
  }
  if (item->get_if<Item::WebSearch>()) return std::string("web_search");
  return std::nullopt;
}

ToolRunSummary summarize_tool_run(std::span<const TimelineEntry* const> group) {
  ToolRunSummary summary;
  for (const TimelineEntry* entry : group) {
    std::optional<std::string> name = tool_entry_name(*entry);
    if (!name) continue;
    ++summary.tools;
    const std::optional<ItemStatus> status = call_status(*entry->body.get_if<Item>());
    // A web search runs until its turn ends; a call while it is in progress, unless its
    // turn ended (an interrupted turn).
    const bool in_progress = !status || *status == ItemStatus::Running;
    if (in_progress && !entry->settled) summary.running = true;
    if (status == ItemStatus::Failed) ++summary.failed;
    if (std::ranges::find(summary.names, *name) == summary.names.end()) {
      summary.names.push_back(std::move(*name));
    }
  }
  return summary;
}

std::string tool_names_text(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < 3; ++i) {
    if (i > 0) text += ", ";
    text += names[i];
  }
  if (names.size() > 3) text += ", …";
  return text;
}

std::string tools_used_label(std::size_t count, bool running) {
  using kestrov_kernel::tr;
  if (running) {
    if (count == 1) return std::string(tr("Đang sử dụng 1 công cụ", "Using 1 tool"));
    return fmt::format(fmt::runtime(tr("Đang sử dụng {} công cụ", "Using {} tools")), count);
  }
  if (count == 1) return std::string(tr("Đã sử dụng 1 công cụ", "Used 1 tool"));
  return fmt::format(fmt::runtime(tr("Đã sử dụng {} công cụ", "Used {} tools")), count);
}

}  // namespace kestrov_ide::workspace::turn_cards
