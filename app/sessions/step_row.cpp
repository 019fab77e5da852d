#include "app/sessions/step_row.h"

#include <fmt/format.h>

#include <string_view>
#include <type_traits>
#include <utility>

#include "kernel/bilingual.h"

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

// The icon and the uncut summary of an item; an empty icon for kinds without a row.
Step describe(const TimelineItem& item) {
  using kestrov_kernel::tr;
  return std::visit(
      [](const auto& kind) -> Step {
        using T = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<T, TimelineItem::User>) {
          return {step_icons::USER, prefixed("› ", kind.text)};
        } else if constexpr (std::is_same_v<T, TimelineItem::Agent> ||
                             std::is_same_v<T, TimelineItem::Plan>) {
          return {step_icons::MESSAGE, first_meaningful_line(kind.text)};
        } else if constexpr (std::is_same_v<T, TimelineItem::StepList>) {
          for (const auto& step : kind.steps) {
            if (step.status == kestrov_ide_engine::timeline::STEP_IN_PROGRESS) {
              return {step_icons::TODO, prefixed("▸ ", step.step)};
            }
          }
          return {step_icons::TODO, std::nullopt};
        } else if constexpr (std::is_same_v<T, TimelineItem::Command>) {
          return {step_icons::COMMAND, prefixed("$ ", kind.command)};
        } else if constexpr (std::is_same_v<T, TimelineItem::Files>) {
          if (kind.changes.empty()) return {step_icons::FILE_CHANGE, std::nullopt};
          std::string name = step_file_name(kind.changes.front().path);
          if (kind.changes.size() == 1) {
            return {step_icons::FILE_CHANGE,
                    fmt::format(fmt::runtime(tr("Sửa {}", "Edited {}")), name)};
          }
          return {step_icons::FILE_CHANGE,
                  fmt::format(fmt::runtime(tr("Sửa {} và {} file khác", "Edited {} and {} more")),
                              name, kind.changes.size() - 1)};
        } else if constexpr (std::is_same_v<T, TimelineItem::HarnessTool>) {
          return {step_icons::TOOL,
                  fmt::format(fmt::runtime(tr("Dùng công cụ {}", "Used {}")), kind.title)};
        } else if constexpr (std::is_same_v<T, TimelineItem::Tool>) {
          std::string name =
              kind.origin ? fmt::format("{} · {}", *kind.origin, kind.name) : kind.name;
          return {step_icons::TOOL,
                  fmt::format(fmt::runtime(tr("Dùng công cụ {}", "Used {}")), name)};
        } else if constexpr (std::is_same_v<T, TimelineItem::SubAgent>) {
          return {step_icons::SUBAGENT,
                  fmt::format(fmt::runtime(tr("Agent phụ: {}", "Subagent: {}")), kind.name)};
        } else if constexpr (std::is_same_v<T, TimelineItem::Image>) {
          return {step_icons::IMAGE, kind.caption ? *kind.caption : step_file_name(kind.path)};
        } else if constexpr (std::is_same_v<T, TimelineItem::WebSearch>) {
          if (!kind.query) return {step_icons::WEB_SEARCH, std::nullopt};
          return {step_icons::WEB_SEARCH,
                  fmt::format(fmt::runtime(tr("Tìm trên web: {}", "Searched the web: {}")),
                              *kind.query)};
        } else {
          return {std::string_view(), std::nullopt};
        }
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
