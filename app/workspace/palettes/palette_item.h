#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "widgets/palette/palette_state.h"

// What a row of the window's command palette stands for, and what choosing it does. The
// palette widget shows a flat list of rows; the window keeps its rows in groups and finds
// the chosen one again by its group and its place in the group.
namespace kestrov_ide::workspace::palettes {

// A command the palette widget runs itself; the window only closes the palette.
struct CommandItem {
  std::string label;
  widgets::PaletteAction action;
};
// Switches the model of the active engine.
struct ModelItem {
  std::string model_id;
  std::string label;
};
// Makes the model the one code suggestions use, and turns suggestions on.
struct SuggestModelItem {
  std::string model_id;
  std::string label;
};
struct ProjectItem {
  std::filesystem::path folder;
};
// A project file, shown by its path under the project folder.
struct FileItem {
  std::filesystem::path path;
  std::string label;
};
struct BranchItem {
  std::string name;
};
struct SessionItem {
  std::string session_id;
  std::string title;
};
struct PluginCommandItem {
  std::string plugin_id;
  std::string action;
  std::string label;
  std::optional<std::string> extra;
};

using PaletteItem = std::variant<CommandItem, ModelItem, SuggestModelItem, ProjectItem, FileItem,
                                 BranchItem, SessionItem, PluginCommandItem>;
using PaletteGroups = std::vector<std::vector<PaletteItem>>;

// Where a row sits in its palette's groups.
struct PalettePosition {
  std::size_t group = 0;
  std::size_t item = 0;
  bool operator==(const PalettePosition&) const = default;
};

// The widget's rows for `groups`, one per item in group order; a command's action goes with
// its row.
std::vector<widgets::PaletteEntry> palette_entries(const PaletteGroups& groups);
// The position of the widget's row `row`; none past the last item.
std::optional<PalettePosition> palette_position(const PaletteGroups& groups, std::size_t row);
// The item at `at`; null when its group or its place is out of range.
const PaletteItem* palette_item_at(const PaletteGroups& groups, PalettePosition at);

// Quick open: one group of the `files` of `folder`, in the order given, each labelled by
// its path under the folder ("/" between the parts).
PaletteGroups file_palette_groups(const std::filesystem::path& folder,
                                  const std::vector<std::filesystem::path>& files);
// The branch switcher: one group of the branches as git listed them, without `current`.
PaletteGroups branch_palette_groups(const std::vector<std::string>& branches,
                                    const std::optional<std::string>& current);

// The most files quick open lists.
inline constexpr std::size_t QUICK_OPEN_FILES = 20000;

// The id, title and placeholder a palette opens with.
struct PaletteTexts {
  std::string id;
  std::string title;
  std::string placeholder;
};
PaletteTexts quick_open_texts();
PaletteTexts branch_palette_texts();
PaletteTexts command_palette_texts();

}  // namespace kestrov_ide::workspace::palettes
