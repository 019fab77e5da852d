#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrov_ide::workspace::frame {

// A tab of the workbench. The numbers are stable: the workbench stores them.
enum class WorkbenchTab : std::uint8_t {
  Changes = 0,
  Files = 1,
  Git = 2,
  Search = 3,
  Terminal = 4,
  Preview = 5,
  Overview = 6,
  Plan = 7,
  Processes = 8,
};

// "changes", "files", ... as state.json stores the tab.
std::string_view workbench_tab_name(WorkbenchTab tab);
// The tab of a stored name; none for a name no tab has.
std::optional<WorkbenchTab> workbench_tab_from_name(std::string_view name);
// The tab a window opens at: the stored one, or the files for a name no tab has.
WorkbenchTab stored_workbench_tab(std::string_view name);

}  // namespace kestrov_ide::workspace::frame
