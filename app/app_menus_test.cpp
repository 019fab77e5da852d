#include "app/app_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/bilingual.h"
#include "toolkit/app/test_app.h"

namespace kestrov_ide {
namespace {

using toolkit::MenuItem;

// One line per item: "Menu: Name = action", "Menu: ---", "Menu: Sub > Name = action",
// "Menu: [Name]" for a menu the platform fills.
void flatten_items(const std::string& prefix, const std::vector<MenuItem>& items,
                   std::vector<std::string>& out) {
  for (const MenuItem& item : items) {
    switch (item.kind) {
      case MenuItem::Kind::Action: {
        std::string line = prefix + item.name + " = " + item.action;
        if (item.os_action) line += " (os)";
        out.push_back(line);
        break;
      }
      case MenuItem::Kind::Separator:
        out.push_back(prefix + "---");
        break;
      case MenuItem::Kind::Submenu:
        flatten_items(prefix + item.name + " > ", item.items, out);
        break;
      case MenuItem::Kind::SystemMenu:
        out.push_back(prefix + "[" + item.name + "]");
        break;
    }
  }
}

std::vector<std::string> flatten(bool english) {
  bool before = kestrov_kernel::UI_ENGLISH.exchange(english);
  std::vector<std::string> out;
  for (const toolkit::Menu& menu : application_menus())
    flatten_items(menu.name + ": ", menu.items, out);
  flatten_items("Dock: ", dock_menu_items(), out);
  kestrov_kernel::UI_ENGLISH = before;
  return out;
}

TEST(AppMenusTest, EnglishMenusInOrder) {
  const std::vector<std::string> want = {
      "KESTROV Ruderuz: About KESTROV Ruderuz = kestrov_menu::AboutApp",
      "KESTROV Ruderuz: Check for Updates… = kestrov_menu::CheckUpdates",
      "KESTROV Ruderuz: ---",
      "KESTROV Ruderuz: Settings… = kestrov_ide::ShowSettings",
      "KESTROV Ruderuz: ---",
      "KESTROV Ruderuz: [Services]",
      "KESTROV Ruderuz: ---",
      "KESTROV Ruderuz: Hide KESTROV Ruderuz = kestrov_menu::HideApp",
      "KESTROV Ruderuz: Hide Others = kestrov_menu::HideOthers",
      "KESTROV Ruderuz: Show All = kestrov_menu::ShowAllApps",
      "KESTROV Ruderuz: ---",
      "KESTROV Ruderuz: Quit KESTROV Ruderuz = kestrov_ide::Quit",
      "File: New Session Tab = kestrov_ide::NewTab",
      "File: Reopen Closed Tab = kestrov_ide::ReopenTab",
      "File: New Session = kestrov_ide::NewSession",
      "File: New Window = kestrov_menu::NewWindow",
      "File: Open Project Folder… = kestrov_ide::OpenFolder",
      "File: ---",
      "File: Quick Open File… = kestrov_ide::QuickOpen",
      "File: Save File = kestrov_ide::SaveFile",
      "File: ---",
      "File: Export Session Memory (MEMORY.md) = kestrov_menu::ExportSessionMemory",
      "File: ---",
      "File: Close Tab = kestrov_ide::CloseTab",
      "File: Close Window = kestrov_menu::CloseWindow",
      "Edit: Undo = input::Undo (os)",
      "Edit: Redo = input::Redo (os)",
      "Edit: ---",
      "Edit: Cut = input::Cut (os)",
      "Edit: Copy = input::Copy (os)",
      "Edit: Paste = input::Paste (os)",
      "Edit: Select All = input::SelectAll (os)",
      "Edit: ---",
      "Edit: Find in Session… = kestrov_ide::FindInSession",
      "Edit: Search in Project… = kestrov_ide::SearchProject",
      "Session: Switch Agent / Chat AI = kestrov_ide::SwitchEngine",
      "Session: Focus Composer = kestrov_ide::FocusComposer",
      "Session: Jump to Message… = kestrov_ide::JumpToMessage",
      "Session: ---",
      "Session: Compact Context (/compact) = kestrov_menu::CompactSession",
      "Session: Export Memory (/export-memory) = kestrov_menu::ExportSessionMemory",
      "Session: ---",
      "Session: Stop Turn = kestrov_ide::StopTurn",
      "Session: Restart Core = kestrov_ide::RestartCore",
      "View: Command Palette… = kestrov_ide::TogglePalette",
      "View: ---",
      "View: Toggle Sidebar = kestrov_ide::ToggleSide",
      "View: Toggle Workbench = kestrov_ide::ToggleRight",
      "View: Toggle Split View = kestrov_ide::ToggleSplit",
      "View: Toggle Terminal = kestrov_ide::ToggleTerminal",
      "View: New Terminal = kestrov_ide::NewTerminal",
      "View: ---",
      "View: Board = kestrov_ide::ShowBoard",
      "View: Today = kestrov_ide::ShowToday",
      "View: Tasks = kestrov_ide::ShowTasks",
      "View: Remote Control = kestrov_ide::ShowRemote",
      "View: Session Changes = kestrov_ide::ShowReview",
      "View: Extensions & MCP = kestrov_ide::ShowExtensions",
      "View: Permissions = kestrov_ide::ShowPermissions",
      "View: ---",
      "View: Bigger Text = kestrov_reading::ReadingBigger",
      "View: Smaller Text = kestrov_reading::ReadingSmaller",
      "View: Default Text Size = kestrov_reading::ReadingReset",
      "View: ---",
      "View: Appearance > System = kestrov_ide::AppearanceSystem",
      "View: Appearance > Light = kestrov_ide::AppearanceLight",
      "View: Appearance > Dark = kestrov_ide::AppearanceDark",
      "Window: Next Session Tab = kestrov_ide::NextTab",
      "Window: Previous Session Tab = kestrov_ide::PrevTab",
      "Window: ---",
      "Window: Minimize = kestrov_menu::MinimizeWindow",
      "Window: Zoom = kestrov_menu::ZoomWindow",
      "Window: ---",
      "Window: New Window = kestrov_menu::NewWindow",
      "Help: KESTROV Documentation = kestrov_menu::OpenDocs",
      "Help: Open Web Dashboard = kestrov_ide::OpenDashboard",
      "Help: Open kestrov.ai = kestrov_menu::OpenWebsite",
      "Help: Keyboard Shortcuts = kestrov_ide::ShowShortcuts",
      "Help: Tips = kestrov_ide::OpenPluginTips",
      "Help: ---",
      "Help: Check for Updates… = kestrov_menu::CheckUpdates",
      "Dock: New Session = kestrov_ide::NewSession",
      "Dock: New Window = kestrov_menu::NewWindow",
      "Dock: Open Project Folder… = kestrov_ide::OpenFolder",
      "Dock: ---",
      "Dock: Settings… = kestrov_ide::ShowSettings",
  };
  EXPECT_EQ(flatten(true), want);
}

TEST(AppMenusTest, VietnameseTextsWithTheSameActions) {
  const std::vector<std::string> english = flatten(true);
  const std::vector<std::string> vietnamese = flatten(false);
  ASSERT_EQ(vietnamese.size(), english.size());
  struct Row {
    std::size_t index;
    std::string_view line;
  };
  // A sample from every menu, the two that keep their English names among them.
  const Row rows[] = {
      {0, "KESTROV Ruderuz: Giới thiệu KESTROV Ruderuz = kestrov_menu::AboutApp"},
      {5, "KESTROV Ruderuz: [Dịch vụ]"},
      {11, "KESTROV Ruderuz: Thoát KESTROV Ruderuz = kestrov_ide::Quit"},
      {21, "Tệp: Xuất bộ nhớ phiên (MEMORY.md) = kestrov_menu::ExportSessionMemory"},
      {25, "Sửa: Hoàn tác = input::Undo (os)"},
      {40, "Phiên: Xuất bộ nhớ (/export-memory) = kestrov_menu::ExportSessionMemory"},
      {64, "Hiển thị: Giao diện > Theo hệ thống = kestrov_ide::AppearanceSystem"},
      {70, "Window: Thu nhỏ = kestrov_menu::MinimizeWindow"},
      {76, "Trợ giúp: Trang chủ kestrov.ai = kestrov_menu::OpenWebsite"},
      {84, "Dock: ---"},
  };
  for (const Row& row : rows) EXPECT_EQ(vietnamese[row.index], row.line);
  // Every action item shows another text in Vietnamese, behind the same action.
  for (std::size_t i = 0; i < english.size(); ++i) {
    auto action_of = [](const std::string& line) { return line.substr(line.rfind(" = ") + 1); };
    if (english[i].find(" = ") == std::string::npos) continue;
    EXPECT_EQ(action_of(vietnamese[i]), action_of(english[i])) << english[i];
    EXPECT_NE(vietnamese[i], english[i]);
  }
}

TEST(AppMenusTest, TheToolkitKeepsWhatStartUpHandsIt) {
  toolkit::TestApp test;
  toolkit::App& app = test.app();
  app_menus(app);
  EXPECT_EQ(app.menus().size(), 7u);
  EXPECT_EQ(app.menus(), application_menus());
  EXPECT_EQ(app.dock_menu(), dock_menu_items());
}

}  // namespace
}  // namespace kestrov_ide
