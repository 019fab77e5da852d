#include "app/workspace/palettes/palette_item.h"

#include <utility>

#include "kernel/bilingual.h"
#include "kernel/overloaded.h"

namespace kestrov_ide::workspace::palettes {

using kestrov_kernel::tr;

namespace {

widgets::PaletteEntry entry_of(const PaletteItem& item) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const CommandItem& command) {
            return widgets::PaletteEntry{
                .title = command.label, .icon = std::nullopt, .action = command.action};
          },
          [](const ModelItem& model) {
            return widgets::PaletteEntry{
                .title = model.label, .search_words = {model.model_id}, .icon = "cpu"};
          },
          [](const SuggestModelItem& model) {
            return widgets::PaletteEntry{
                .title = model.label, .search_words = {model.model_id}, .icon = "cpu"};
          },
          [](const ProjectItem& project) {
            return widgets::PaletteEntry{.title = project.folder.filename().string(),
                                         .search_words = {project.folder.string()},
                                         .icon = "folder"};
          },
          [](const FileItem& file) {
            return widgets::PaletteEntry{.title = file.label, .icon = "file"};
          },
          [](const BranchItem& branch) {
            return widgets::PaletteEntry{.title = branch.name, .icon = "git-branch"};
          },
          [](const SessionItem& session) {
            return widgets::PaletteEntry{.title = session.title, .icon = "message-circle"};
          },
          [](const PluginCommandItem& command) {
            return widgets::PaletteEntry{.title = command.label,
                                         .search_words = {command.plugin_id}};
          },
      },
      item);
}

}  // namespace

std::vector<widgets::PaletteEntry> palette_entries(const PaletteGroups& groups) {
  std::vector<widgets::PaletteEntry> entries;
  for (const auto& group : groups)
    for (const PaletteItem& item : group) entries.push_back(entry_of(item));
  return entries;
}

std::optional<PalettePosition> palette_position(const PaletteGroups& groups, std::size_t row) {
  for (std::size_t group = 0; group < groups.size(); ++group) {
    if (row < groups[group].size()) return PalettePosition{group, row};
    row -= groups[group].size();
  }
  return std::nullopt;
}

const PaletteItem* palette_item_at(const PaletteGroups& groups, PalettePosition at) {
  if (at.group >= groups.size() || at.item >= groups[at.group].size()) return nullptr;
  return &groups[at.group][at.item];
}

PaletteGroups file_palette_groups(const std::filesystem::path& folder,
                                  const std::vector<std::filesystem::path>& files) {
  std::vector<PaletteItem> items;
  items.reserve(files.size());
  for (const std::filesystem::path& file : files) {
    std::filesystem::path relative = file.lexically_relative(folder);
    if (relative.empty()) relative = file;
    items.emplace_back(FileItem{file, relative.generic_string()});
  }
  PaletteGroups groups;
  groups.push_back(std::move(items));
  return groups;
}

PaletteGroups branch_palette_groups(const std::vector<std::string>& branches,
                                    const std::optional<std::string>& current) {
  std::vector<PaletteItem> items;
  for (const std::string& name : branches)
    if (name != current) items.emplace_back(BranchItem{name});
  PaletteGroups groups;
  groups.push_back(std::move(items));
  return groups;
}

PaletteTexts quick_open_texts() {
  return {"file-search", std::string(tr("Mở file…", "Open a file…")),
          std::string(tr("Gõ tên file để mở", "Type a file name to open it"))};
}

PaletteTexts branch_palette_texts() {
  return {"git-branch", std::string(tr("Chuyển nhánh", "Switch branch")),
          std::string(tr("Chuyển nhánh", "Switch branch"))};
}

PaletteTexts command_palette_texts() {
  return {"commands", std::string(tr("Bảng lệnh", "Command palette")),
          std::string(tr("Gõ để tìm lệnh", "Type to find a command"))};
}

}  // namespace kestrov_ide::workspace::palettes
