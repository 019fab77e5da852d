#include "app/workspace/frame/workbench_tab.h"

#include <array>
#include <cstddef>

namespace kestrov_ide::workspace::frame {

namespace {

constexpr std::array<std::string_view, 9> TAB_NAMES = {
    "changes", "files", "git", "search", "terminal", "preview", "overview", "plan", "processes",
};

}  // namespace

std::string_view workbench_tab_name(WorkbenchTab tab) {
  const auto index = static_cast<std::size_t>(tab);
  return index < TAB_NAMES.size() ? TAB_NAMES[index] : std::string_view();
}

std::optional<WorkbenchTab> workbench_tab_from_name(std::string_view name) {
  for (std::size_t i = 0; i < TAB_NAMES.size(); ++i)
    if (TAB_NAMES[i] == name) return static_cast<WorkbenchTab>(i);
  return std::nullopt;
}

WorkbenchTab stored_workbench_tab(std::string_view name) {
  return workbench_tab_from_name(name).value_or(WorkbenchTab::Files);
}

}  // namespace kestrov_ide::workspace::frame
