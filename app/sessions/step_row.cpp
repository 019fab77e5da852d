#include "app/sessions/step_row.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "kernel/bilingual.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::sessions {
namespace {

using kestrov_ide_engine::timeline::TimelineItem;

struct Step {
  std::string_view icon;
  std::optional<std::string> summary;
};

std::optional<std::string> prefixed(std::string_view prefix, std::string_view text) {
  auto line = first_meaningful_line(text);
  if (!line) return std::nullopt;
  return fmt::format("{}{}", prefix, *line);
}

std::string used_tool(const std::string& name) {
  return fmt::format(fmt::runtime(kestrov_kernel::tr("Dùng công cụ {}", "Used {}")), name);
}

// The icon and the uncut summary of an item; an empty icon for kinds without a row.
Step describe(const TimelineItem& item) {
  using kestrov_kernel::tr;
  using Item = TimelineItem;
  const Step no_row{std::string_view(), std::nullopt};
  return std::visit(
      kestrov_kernel::overloaded{
          [](const Item::User& user) -> Step {
            return {step_icons::USER, prefixed("› ", user.text)};
          },
          [](const Item::Agent& agent) -> Step {
            return {step_icons::MESSAGE, first_meaningful_line(agent.text)};
          },
          [](const Item::Plan& plan) -> Step {
            return {step_icons::MESSAGE, first_meaningful_line(plan.text)};
          },
          [](const Item::StepList& list) -> Step {
            for (const auto& step : list.steps) {
              if (step.status == kestrov_ide_engine::timeline::STEP_IN_PROGRESS) {
                return {step_icons::TODO, prefixed("▸ ", step.step)};
              }
            }
            return {step_icons::TODO, std::nullopt};
          },
          [](const Item::Command& command) -> Step {
            return {step_icons::COMMAND, prefixed("$ ", command.command)};
          },
          [](const Item::Files& files) -> Step {
            if (files.changes.empty()) return {step_icons::FILE_CHANGE, std::nullopt};
            std::string name = step_file_name(files.changes.front().path);
            if (files.changes.size() == 1) {
              return {step_icons::FILE_CHANGE,
                      fmt::format(fmt::runtime(tr("Sửa {}", "Edited {}")), name)};
            }
            return {step_icons::FILE_CHANGE,
                    fmt::format(fmt::runtime(tr("Sửa {} và {} file khác", "Edited {} and {} more")),
                                name, files.changes.size() - 1)};
          },
          [](const Item::HarnessTool& tool) -> Step {
            return {step_icons::TOOL, used_tool(tool.title)};
          },
          [](const Item::Tool& tool) -> Step {
            return {step_icons::TOOL,
                    used_tool(tool.origin ? fmt::format("{} · {}", *tool.origin, tool.name)
                                          : tool.name)};
          },
          [](const Item::SubAgent& agent) -> Step {
            return {step_icons::SUBAGENT,
                    fmt::format(fmt::runtime(tr("Agent phụ: {}", "Subagent: {}")), agent.name)};
          },
          [](const Item::Image& image) -> Step {
            return {step_icons::IMAGE, image.caption ? *image.caption : step_file_name(image.path)};
          },
          [](const Item::WebSearch& search) -> Step {
            if (!search.query) return {step_icons::WEB_SEARCH, std::nullopt};
            return {step_icons::WEB_SEARCH,
                    fmt::format(fmt::runtime(tr("Tìm trên web: {}", "Searched the web: {}")),
                                *search.query)};
          },
          [&](const Item::Reasoning&) { return no_row; },
          [&](const Item::Marker&) { return no_row; },
          [&](const Item::Unknown&) { return no_row; },
      },
      item.kind);
}

}  // namespace

std::optional<StepRow> step_row(const TimelineItem& item) {
  Step step = describe(item);
  if (step.icon.empty() || !step.summary) return std::nullopt;
  return StepRow{step.icon, cut_step_summary(std::move(*step.summary))};
}

std::optional<std::string> summarize_step(const TimelineItem& item) {
  if (auto row = step_row(item)) return std::move(row->summary);
  return std::nullopt;
}

}  // namespace kestrov_ide::sessions
