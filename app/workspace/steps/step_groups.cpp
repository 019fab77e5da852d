#include "app/workspace/steps/step_groups.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/workspace/steps/command_step.h"
#include "app/workspace/steps/command_titles.h"
#include "app/workspace/steps/shell_words.h"
#include "app/workspace/steps/step_text.h"
#include "engine/conversation/timeline.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"

namespace kestrov_ide::workspace::steps {
namespace {

using kestrov_ide_engine::conversation::TimelineEntry;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_ide_engine::timeline::TimelineItem;

void add_new_names(std::vector<std::string>& into, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    if (std::ranges::find(into, name) == into.end()) into.push_back(name);
  }
}

std::optional<StepSummary> edit_summary(const TimelineItem::Files& files) {
  if (files.status == ItemStatus::Declined) return std::nullopt;
  StepSummary::Edit edit;
  for (const auto& change : files.changes) {
    edit.added += change.added;
    edit.removed += change.removed;
    std::string name = split_tail_utf8(change.path);
    if (std::ranges::find(edit.names, name) == edit.names.end()) edit.names.push_back(name);
  }
  if (edit.names.empty()) return std::nullopt;
  return edit;
}

// The summary of one entry; none for entries that make no row.
std::optional<StepSummary> entry_summary(const TimelineEntry& entry,
                                         std::optional<std::string_view> live_command) {
  const auto* item = entry.body.get_if<TimelineItem>();
  if (item == nullptr) return std::nullopt;
  bool settled = entry.settled;
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const TimelineItem::Command& command) -> std::optional<StepSummary> {
            return parse_command_step({command.command, command.output, command.exit_code,
                                       command.status, settled, command.actions},
                                      live_command);
          },
          [&](const TimelineItem::Files& files) { return edit_summary(files); },
          [&](const TimelineItem::HarnessTool& tool) -> std::optional<StepSummary> {
            return StepSummary::Tool{tool.title, tool.status == ItemStatus::Running && !settled,
                                     tool.status == ItemStatus::Failed};
          },
          [&](const TimelineItem::Tool& tool) -> std::optional<StepSummary> {
            std::string name = tool.origin && !tool.origin->empty()
                                   ? fmt::format("{} · {}", *tool.origin, tool.name)
                                   : tool.name;
            return StepSummary::Tool{std::move(name),
                                     tool.status == ItemStatus::Running && !settled,
                                     tool.status == ItemStatus::Failed};
          },
          [&](const TimelineItem::WebSearch& search) -> std::optional<StepSummary> {
            std::optional<std::string> query;
            if (search.query && !kestrov_kernel::trim_unicode(*search.query).empty()) {
              query = search.query;
            }
            return StepSummary::Search{std::nullopt, search.query.value_or(""), std::move(query),
                                       std::nullopt};
          },
          [](const TimelineItem::User&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::Agent&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::Reasoning&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::Plan&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::StepList&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::SubAgent&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::Image&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::Marker&) -> std::optional<StepSummary> { return std::nullopt; },
          [](const TimelineItem::Unknown&) -> std::optional<StepSummary> { return std::nullopt; },
      },
      item->kind);
}

// Folds the summary into the last group when both are reads or both are edits.
bool fold_into(StepGroup& last, const StepSummary& summary, std::size_t index) {
  if (auto* read = last.summary.get_if<StepSummary::Read>()) {
    const auto* next = summary.get_if<StepSummary::Read>();
    if (next == nullptr) return false;
    add_new_names(read->names, next->names);
  } else if (auto* edit = last.summary.get_if<StepSummary::Edit>()) {
    const auto* next = summary.get_if<StepSummary::Edit>();
    if (next == nullptr) return false;
    add_new_names(edit->names, next->names);
    edit->added += next->added;
    edit->removed += next->removed;
  } else {
    return false;
  }
  last.indices.push_back(index);
  return true;
}

}  // namespace

std::vector<StepGroup> build_step_groups(std::span<const TimelineEntry* const> entries,
                                         std::optional<std::string_view> live_command) {
  std::vector<StepGroup> groups;
  bool live_shown = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i] == nullptr) continue;
    auto summary = entry_summary(*entries[i], live_command);
    if (!summary) continue;
    if (summary->get_if<StepSummary::Running>() != nullptr) live_shown = true;
    if (!groups.empty() && fold_into(groups.back(), *summary, i)) continue;
    groups.push_back({std::move(*summary), {i}});
  }
  if (live_command && !live_shown) {
    std::string text = step_command_text(*live_command);
    std::string title = command_title(text);
    groups.push_back({StepSummary::Running{std::move(title), std::move(text)}, {}});
  }
  return groups;
}

}  // namespace kestrov_ide::workspace::steps
