#include "testing/workspace_shots/builders_page.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/kit/cards.h"
#include "app/kit/format.h"
#include "app/kit/palette.h"
#include "app/workspace/builders/git_file_row.h"
#include "app/workspace/builders/sign_in_elements.h"
#include "app/workspace/builders/task_rows.h"
#include "kernel/bilingual.h"

namespace kestrov_workspace_shots {
namespace {

using kestrov_ide::workspace::git::GitStatusEntry;
using kestrov_kernel::tr;
using toolkit::px;
namespace builders = kestrov_ide::workspace::builders;
namespace kit = kestrov_ide::kit;

builders::TaskRun run(std::string id, std::string status) {
  builders::TaskRun run;
  run.id = std::move(id);
  run.due_at = "2026-11-03T08:00:00Z";
  run.source = "schedule";
  run.status = std::move(status);
  run.cost = "0";
  return run;
}

std::vector<builders::TaskRun> runs_of_each_status() {
  std::vector<builders::TaskRun> runs;
  runs.push_back(run("r1", "queued"));
  runs.push_back(run("r2", "running"));
  runs.back().started_at = "2026-11-03T08:00:04Z";
  runs.push_back(run("r3", "succeeded"));
  runs.back().source = "manual";
  runs.back().cost = "12500";
  runs.back().finished_at = "2026-11-03T08:02:40Z";
  runs.back().output = tr("Đã tóm tắt 14 issue mới và gửi bản tin vào #team.",
                          "Summarised 14 new issues and posted the digest to #team.");
  runs.push_back(run("r4", "failed"));
  runs.back().finished_at = "2026-11-03T08:01:10Z";
  runs.back().error_message =
      tr("Máy đã ngủ khi lượt chạy đang viết báo cáo; chưa gửi gì.",
         "The computer went to sleep while the run was writing its report; nothing was sent.");
  runs.push_back(run("r5", "skipped"));
  runs.back().skip_reason = "cap";
  runs.back().catch_up = true;
  return runs;
}

toolkit::Div& section(std::string_view title, const toolkit::App& app) {
  return toolkit::div().flex().flex_col().gap(px(6)).child(kit::section_label(title, app));
}

toolkit::AnyElement task_runs(const builders::PageContext& page) {
  toolkit::Div& list = kit::card(page.app).flex().flex_col();
  bool first = true;
  for (const builders::TaskRun& each : runs_of_each_status()) {
    list.child(builders::task_run_row(page, each, first));
    first = false;
  }
  return list;
}

std::string money(double amount, const builders::PageContext& page) {
  return kit::format_money({"VND", amount}, page.vietnamese_money);
}

toolkit::AnyElement stat_tiles(const builders::PageContext& page) {
  return kit::card(page.app)
      .flex()
      .flex_row()
      .child(builders::task_stat_tile(
          page, tr("Tháng này", "This month"), money(12500, page),
          fmt::format(fmt::runtime(tr("trên trần {}", "of a {} cap")), money(1000000, page)), true))
      .child(builders::task_stat_tile(page, tr("Tác vụ", "Tasks"), "3/5",
                                      std::string(tr("1 tự dừng", "1 stopped")), false));
}

toolkit::AnyElement today(const builders::PageContext& page) {
  const auto row = [&](bool first, std::string_view time, std::string_view name) -> toolkit::Div& {
    return builders::today_row_frame(page, first)
        .child(toolkit::div().flex_none().w(px(48)).child(time))
        .child(toolkit::div().flex_1().child(name));
  };
  return kit::card(page.app)
      .flex()
      .flex_col()
      .child(row(true, "07:30", tr("Sao lưu hằng đêm", "Nightly backup")))
      .child(row(false, "12:00", tr("Tóm tắt issue mới", "Digest of new issues")))
      .child(builders::today_notice(
          page, tr("Không có việc quá hạn hay đến hạn hôm nay.", "Nothing overdue or due today.")))
      .child(builders::today_notice(
          page, tr("Tác vụ hẹn giờ đang tắt trên site.", "Scheduled tasks are off on this site.")));
}

GitStatusEntry changed(std::string path, std::optional<char> index, std::optional<char> worktree,
                       bool untracked = false, bool conflicted = false) {
  return {std::move(path), std::nullopt, index, worktree, untracked, conflicted};
}

toolkit::AnyElement git_rows(const toolkit::App& app) {
  const std::vector<GitStatusEntry> unstaged = {
      changed("src/app/main.rs", std::nullopt, 'M'),
      changed("README.md", std::nullopt, std::nullopt, true),
      changed("docs/a b.txt", std::nullopt, 'D'),
      changed("src/merge/conflict_with_a_rather_long_folder_name/lib.rs", std::nullopt,
              std::nullopt, false, true),
  };
  const std::vector<GitStatusEntry> staged = {
      changed("src/app/renamed.rs", 'R', std::nullopt),
      changed("assets/new-logo.svg", 'A', std::nullopt),
  };
  toolkit::Div& list = kit::card(app).flex().flex_col().padding(px(6));
  std::uint64_t index = 0;
  for (const auto& entry : unstaged)
    list.child(builders::git_file_row(app, {"git-row", index++}, entry, false, {}));
  list.child(toolkit::div().h(px(1)).margin_y(px(4)).bg(kit::palette_color(app, 6)));
  for (const auto& entry : staged)
    list.child(builders::git_file_row(app, {"git-row", index++}, entry, true, {}));
  return list;
}

toolkit::AnyElement feature_lines(const toolkit::App& app) {
  toolkit::Div& lines = toolkit::div().flex().flex_col().gap(px(10)).w(px(420));
  for (const builders::FeatureLine& line : builders::sign_in_feature_lines())
    lines.child(builders::sign_in_feature_line(app, line.icon_path, line.text));
  return lines;
}

toolkit::AnyElement context_categories(const toolkit::App& app) {
  toolkit::Div& legend = toolkit::div().flex().flex_col().gap(px(6));
  for (const builders::ContextCategory category : builders::CONTEXT_CATEGORIES) {
    legend.child(toolkit::div()
                     .flex()
                     .flex_row()
                     .items_center()
                     .gap(px(8))
                     .text_size(px(13))
                     // The free space is transparent: its outline shows where it is.
                     .child(toolkit::div()
                                .size(px(12))
                                .rounded(px(3))
                                .border(1)
                                .border_color(kit::palette_color(app, 5))
                                .bg(builders::context_category_color(app, category)))
                     .child(builders::context_category_label(category)));
  }
  return legend;
}

}  // namespace

toolkit::AnyElement builders_page(toolkit::Window&, toolkit::App& app) {
  const builders::PageContext page{app, !kestrov_kernel::UI_ENGLISH.load()};
  toolkit::Div& left = toolkit::div()
                           .flex()
                           .flex_col()
                           .gap(px(16))
                           .w(px(560))
                           .child(section(tr("Lượt chạy", "Task runs"), app).child(task_runs(page)))
                           .child(section(tr("Số liệu", "Stat tiles"), app).child(stat_tiles(page)))
                           .child(section(tr("Ghi chú", "Muted note"), app)
                                      .child(builders::muted_note(
                                          page, tr("Chưa có thiết bị nào.", "No devices yet."))))
                           .child(section(tr("Hôm nay", "Today"), app).child(today(page)));
  toolkit::Div& right =
      toolkit::div()
          .flex()
          .flex_col()
          .gap(px(16))
          .w(px(440))
          .child(section("Git", app).child(git_rows(app)))
          .child(section(tr("Đăng nhập", "Sign-in"), app).child(feature_lines(app)))
          .child(section(tr("Ngữ cảnh", "Context"), app)
                     .child(toolkit::div()
                                .flex()
                                .flex_row()
                                .items_start()
                                .gap(px(24))
                                .child(context_categories(app))
                                .child(builders::command_tag(app, "/context"))));
  return toolkit::div()
      .size_full()
      .flex()
      .flex_row()
      .gap(px(24))
      .padding(px(20))
      .bg(kit::palette_color(app, 0))
      .text_color(kit::palette_color(app, 7))
      .child(left)
      .child(right);
}

}  // namespace kestrov_workspace_shots
