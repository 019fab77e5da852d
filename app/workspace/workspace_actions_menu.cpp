// The window's commands of the application menu, the reading text size and the buttons of
// the workbench's files bench.
#include <fmt/format.h>

#include "app/settings/reading_size.h"
#include "app/settings/version.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/window/window.h"

namespace kestrov_ide::workspace {

namespace {

constexpr std::uint8_t SETTINGS_PAGE = 7;

}  // namespace

template <>
void Workspace::on_root_action(const kestrov_menu::ZoomWindow&, toolkit::Window& window, Cx&) {
  window.zoom();
}

template <>
void Workspace::on_root_action(const kestrov_menu::MinimizeWindow&, toolkit::Window& window, Cx&) {
  window.minimize();
}

template <>
void Workspace::on_root_action(const kestrov_menu::CloseWindow&, toolkit::Window& window, Cx& cx) {
  // Marked from the UI thread's next turn: the dispatch of this very action still runs on
  // the window, which must outlive it.
  (void)cx.app().to_async().post([handle = window.handle()](toolkit::App& app) {
    (void)handle.update(app,
                        [](toolkit::Window& closing, toolkit::App&) { closing.remove_window(); });
  });
}

template <>
void Workspace::on_root_action(const kestrov_menu::CheckUpdates&, toolkit::Window&, Cx& cx) {
  start_release_check(cx);
}

template <>
void Workspace::on_root_action(const kestrov_menu::AboutApp&, toolkit::Window&, Cx& cx) {
  show_desk_page(SETTINGS_PAGE, cx);
  show_notice(0,
              fmt::format(fmt::runtime(kestrov_kernel::tr(
                              "KESTROV Ruderuz v{} — Trợ lý lập trình AI & Chat AI",
                              "KESTROV Ruderuz v{} — AI Coding Agent & Chat AI")),
                          settings::APP_VERSION),
              cx);
}

void Workspace::set_reading_size(std::optional<std::uint8_t> size, Cx& cx) {
  if (size == ui_state_.reading_size) return;
  ui_state_.reading_size = size;
  ui_state_.save();
  cx.notify();
}

template <>
void Workspace::on_root_action(const kestrov_reading::ReadingBigger&, toolkit::Window&, Cx& cx) {
  set_reading_size(settings::reading_size_bigger(ui_state_.reading_size), cx);
}

template <>
void Workspace::on_root_action(const kestrov_reading::ReadingSmaller&, toolkit::Window&, Cx& cx) {
  set_reading_size(settings::reading_size_smaller(ui_state_.reading_size), cx);
}

template <>
void Workspace::on_root_action(const kestrov_reading::ReadingReset&, toolkit::Window&, Cx& cx) {
  set_reading_size(std::nullopt, cx);
}

std::vector<std::filesystem::path> Workspace::bench_files() const {
  return files_bench::bench_files(
      files_bench_, [this](const std::filesystem::path& path) { return bench_file_shown(path); });
}

bool Workspace::bench_file_shown(const std::filesystem::path&) const {
  // Files open in an editor and files with a preview come with the workbench's files page.
  return false;
}

template <>
void Workspace::on_root_action(const workbench_files::BenchWide&, toolkit::Window& window, Cx& cx) {
  if (bench_files().empty()) return;
  if (files_bench_.wide) {
    files_bench_.wide = false;
  } else {
    toggle_workbench_tab(frame::WorkbenchTab::Files, window, cx);
    files_bench_.wide = true;
  }
  cx.notify();
}

template <>
void Workspace::on_root_action(const workbench_files::BenchSplit&, toolkit::Window&, Cx& cx) {
  if (files_bench::toggle_bench_split(files_bench_, bench_files())) cx.notify();
}

}  // namespace kestrov_ide::workspace
