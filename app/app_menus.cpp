#include "app/app_menus.h"

#include <string>
#include <string_view>

#include "app/cloud_endpoints.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"

namespace kestrov_ide {
namespace {

using toolkit::Menu;
using toolkit::MenuItem;
using toolkit::OsAction;

struct Texts {
  bool english;
  std::string pick(std::string_view vi, std::string_view en) const {
    return std::string(english ? en : vi);
  }
};

MenuItem item(const Texts& t, std::string_view vi, std::string_view en, std::string action,
              std::optional<OsAction> os_action = std::nullopt) {
  return MenuItem::action_item(t.pick(vi, en), std::move(action), os_action);
}

MenuItem separator() {
  return MenuItem::separator();
}

// "kestrov.ai" of "https://kestrov.ai".
std::string site_domain() {
  std::string_view site = DEFAULT_SITE_BASE;
  if (auto scheme = site.find("://"); scheme != std::string_view::npos)
    site.remove_prefix(scheme + 3);
  return std::string(site.substr(0, site.find('/')));
}

}  // namespace

std::vector<Menu> application_menus() {
  const Texts t{kestrov_kernel::UI_ENGLISH.load()};
  std::vector<Menu> menus;
  menus.push_back(
      {"KESTROV Ruderuz",
       {
           item(t, "Giới thiệu KESTROV Ruderuz", "About KESTROV Ruderuz", "kestrov_menu::AboutApp"),
           item(t, "Kiểm tra cập nhật…", "Check for Updates…", "kestrov_menu::CheckUpdates"),
           separator(),
           item(t, "Cài đặt…", "Settings…", "kestrov_ide::ShowSettings"),
           separator(),
           MenuItem::system(t.pick("Dịch vụ", "Services"), toolkit::SystemMenuKind::Services),
           separator(),
           item(t, "Ẩn KESTROV Ruderuz", "Hide KESTROV Ruderuz", "kestrov_menu::HideApp"),
           item(t, "Ẩn các ứng dụng khác", "Hide Others", "kestrov_menu::HideOthers"),
           item(t, "Hiện tất cả", "Show All", "kestrov_menu::ShowAllApps"),
           separator(),
           item(t, "Thoát KESTROV Ruderuz", "Quit KESTROV Ruderuz", "kestrov_ide::Quit"),
       }});
  menus.push_back(
      {t.pick("Tệp", "File"),
       {
           item(t, "Tab phiên mới", "New Session Tab", "kestrov_ide::NewTab"),
           item(t, "Mở lại tab vừa đóng", "Reopen Closed Tab", "kestrov_ide::ReopenTab"),
           item(t, "Phiên mới", "New Session", "kestrov_ide::NewSession"),
           item(t, "Cửa sổ mới", "New Window", "kestrov_menu::NewWindow"),
           item(t, "Mở thư mục dự án…", "Open Project Folder…", "kestrov_ide::OpenFolder"),
           separator(),
           item(t, "Mở nhanh tệp…", "Quick Open File…", "kestrov_ide::QuickOpen"),
           item(t, "Lưu tệp", "Save File", "kestrov_ide::SaveFile"),
           separator(),
           item(t, "Xuất bộ nhớ phiên (MEMORY.md)", "Export Session Memory (MEMORY.md)",
                "kestrov_menu::ExportSessionMemory"),
           separator(),
           item(t, "Đóng tab", "Close Tab", "kestrov_ide::CloseTab"),
           item(t, "Đóng cửa sổ", "Close Window", "kestrov_menu::CloseWindow"),
       }});
  menus.push_back(
      {t.pick("Sửa", "Edit"),
       {
           item(t, "Hoàn tác", "Undo", "input::Undo", OsAction::Undo),
           item(t, "Làm lại", "Redo", "input::Redo", OsAction::Redo),
           separator(),
           item(t, "Cắt", "Cut", "input::Cut", OsAction::Cut),
           item(t, "Sao chép", "Copy", "input::Copy", OsAction::Copy),
           item(t, "Dán", "Paste", "input::Paste", OsAction::Paste),
           item(t, "Chọn tất cả", "Select All", "input::SelectAll", OsAction::SelectAll),
           separator(),
           item(t, "Tìm trong phiên…", "Find in Session…", "kestrov_ide::FindInSession"),
           item(t, "Tìm trong dự án…", "Search in Project…", "kestrov_ide::SearchProject"),
       }});
  menus.push_back(
      {t.pick("Phiên", "Session"),
       {
           item(t, "Chuyển Agent / Chat AI", "Switch Agent / Chat AI", "kestrov_ide::SwitchEngine"),
           item(t, "Ô nhập tin nhắn", "Focus Composer", "kestrov_ide::FocusComposer"),
           item(t, "Nhảy tới tin nhắn…", "Jump to Message…", "kestrov_ide::JumpToMessage"),
           separator(),
           item(t, "Nén ngữ cảnh (/compact)", "Compact Context (/compact)",
                "kestrov_menu::CompactSession"),
           item(t, "Xuất bộ nhớ (/export-memory)", "Export Memory (/export-memory)",
                "kestrov_menu::ExportSessionMemory"),
           separator(),
           item(t, "Dừng lượt chạy", "Stop Turn", "kestrov_ide::StopTurn"),
           item(t, "Khởi động lại lõi", "Restart Core", "kestrov_ide::RestartCore"),
       }});
  menus.push_back(
      {t.pick("Hiển thị", "View"),
       {
           item(t, "Bảng lệnh…", "Command Palette…", "kestrov_ide::TogglePalette"),
           separator(),
           item(t, "Ẩn / Hiện thanh bên trái", "Toggle Sidebar", "kestrov_ide::ToggleSide"),
           item(t, "Ẩn / Hiện Workbench", "Toggle Workbench", "kestrov_ide::ToggleRight"),
           item(t, "Chia đôi màn hình", "Toggle Split View", "kestrov_ide::ToggleSplit"),
           item(t, "Mở / Ẩn Terminal", "Toggle Terminal", "kestrov_ide::ToggleTerminal"),
           item(t, "Terminal mới", "New Terminal", "kestrov_ide::NewTerminal"),
           separator(),
           item(t, "Bảng phiên", "Board", "kestrov_ide::ShowBoard"),
           item(t, "Hôm nay", "Today", "kestrov_ide::ShowToday"),
           item(t, "Tác vụ", "Tasks", "kestrov_ide::ShowTasks"),
           item(t, "Điều khiển từ xa", "Remote Control", "kestrov_ide::ShowRemote"),
           item(t, "Thay đổi của phiên", "Session Changes", "kestrov_ide::ShowReview"),
           item(t, "Tiện ích & MCP", "Extensions & MCP", "kestrov_ide::ShowExtensions"),
           item(t, "Quyền truy cập", "Permissions", "kestrov_ide::ShowPermissions"),
           separator(),
           item(t, "Chữ to hơn", "Bigger Text", "kestrov_reading::ReadingBigger"),
           item(t, "Chữ nhỏ hơn", "Smaller Text", "kestrov_reading::ReadingSmaller"),
           item(t, "Cỡ chữ mặc định", "Default Text Size", "kestrov_reading::ReadingReset"),
           separator(),
           MenuItem::submenu(
               t.pick("Giao diện", "Appearance"),
               {
                   item(t, "Theo hệ thống", "System", "kestrov_ide::AppearanceSystem"),
                   item(t, "Sáng", "Light", "kestrov_ide::AppearanceLight"),
                   item(t, "Tối", "Dark", "kestrov_ide::AppearanceDark"),
               }),
       }});
  menus.push_back({"Window",
                   {
                       item(t, "Tab tiếp theo", "Next Session Tab", "kestrov_ide::NextTab"),
                       item(t, "Tab trước đó", "Previous Session Tab", "kestrov_ide::PrevTab"),
                       separator(),
                       item(t, "Thu nhỏ", "Minimize", "kestrov_menu::MinimizeWindow"),
                       item(t, "Phóng to / Thu gọn", "Zoom", "kestrov_menu::ZoomWindow"),
                       separator(),
                       item(t, "Cửa sổ mới", "New Window", "kestrov_menu::NewWindow"),
                   }});
  std::string domain = site_domain();
  menus.push_back(
      {t.pick("Trợ giúp", "Help"),
       {
           item(t, "Tài liệu KESTROV", "KESTROV Documentation", "kestrov_menu::OpenDocs"),
           item(t, "Bảng điều khiển Web", "Open Web Dashboard", "kestrov_ide::OpenDashboard"),
           item(t, "Trang chủ " + domain, "Open " + domain, "kestrov_menu::OpenWebsite"),
           item(t, "Phím tắt", "Keyboard Shortcuts", "kestrov_ide::ShowShortcuts"),
           item(t, "Mẹo dùng app", "Tips", "kestrov_ide::OpenPluginTips"),
           separator(),
           item(t, "Kiểm tra cập nhật…", "Check for Updates…", "kestrov_menu::CheckUpdates"),
       }});
  return menus;
}

std::vector<MenuItem> dock_menu_items() {
  const Texts t{kestrov_kernel::UI_ENGLISH.load()};
  return {
      item(t, "Phiên mới", "New Session", "kestrov_ide::NewSession"),
      item(t, "Cửa sổ mới", "New Window", "kestrov_menu::NewWindow"),
      item(t, "Mở thư mục dự án…", "Open Project Folder…", "kestrov_ide::OpenFolder"),
      separator(),
      item(t, "Cài đặt…", "Settings…", "kestrov_ide::ShowSettings"),
  };
}

void app_menus(toolkit::App& app) {
  app.set_menus(application_menus());
  app.set_dock_menu(dock_menu_items());
}

}  // namespace kestrov_ide
