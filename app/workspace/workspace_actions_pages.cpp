// The actions that show a page of the desk centre or flip a sheet.
#include "app/workspace/workspace_actions.h"
#include "toolkit/app/app.h"

namespace kestrov_ide::workspace {

namespace {

// The desk centre's pages that these actions show.
constexpr std::uint8_t TODAY_PAGE = 3;
constexpr std::uint8_t REMOTE_CONTROL_PAGE = 5;
constexpr std::uint8_t SETTINGS_PAGE = 7;
constexpr std::uint8_t TASKS_PAGE = 8;

}  // namespace

void Workspace::show_desk_page(std::uint8_t page, Cx& cx) {
  desk_page_ = page;
  centre_file_.reset();
  cx.notify();
}

template <>
void Workspace::on_root_action(const ShowSettings&, toolkit::Window&, Cx& cx) {
  show_desk_page(SETTINGS_PAGE, cx);
}

template <>
void Workspace::on_root_action(const ShowToday&, toolkit::Window&, Cx& cx) {
  show_desk_page(TODAY_PAGE, cx);
  // Loading the day's view comes with the Today page.
  show_not_available_yet(cx);
}

template <>
void Workspace::on_root_action(const ShowTasks&, toolkit::Window&, Cx& cx) {
  show_desk_page(TASKS_PAGE, cx);
  // Loading the scheduled tasks comes with their page.
  show_not_available_yet(cx);
}

template <>
void Workspace::on_root_action(const ShowRemote&, toolkit::Window&, Cx& cx) {
  show_desk_page(REMOTE_CONTROL_PAGE, cx);
  // Connecting, connected or on without its relay: the paired devices may have changed.
  if (remote_view_ > events::RemoteView::Disabled) refresh_remote_clients(cx);
  if (auto computers = refresh_remote_computers(cx)) computers->detach();
}

template <>
void Workspace::on_root_action(const ShowInbox&, toolkit::Window&, Cx& cx) {
  inbox_open_ = !inbox_open_;
  cx.notify();
}

template <>
void Workspace::on_root_action(const ShowShortcuts&, toolkit::Window&, Cx& cx) {
  shortcuts_sheet_open_ = !shortcuts_sheet_open_;
  cx.notify();
}

}  // namespace kestrov_ide::workspace
