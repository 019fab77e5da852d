#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/search/project_files.h"
#include "app/workspace/git/git_refs.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_actions.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/window/window.h"
#include "widgets/palette/command_palette.h"

// The window's one command palette: opening it with a list, the quick-open and branch
// lists, and what choosing a row does.
namespace kestrov_ide::workspace {

using kestrov_kernel::tr;

namespace {

// Runs `f(ws, window, cx)` in the Workspace's window from a task; nothing once it is gone.
template <class F>
void in_workspace_window(toolkit::WeakEntity<Workspace> self, toolkit::WindowId window,
                         toolkit::AsyncApp& acx, F f) {
  (void)acx.update_window(
      toolkit::AnyWindowHandle(window), [&](toolkit::Window& w, toolkit::App& app) {
        (void)self.update(app, [&](Workspace& ws, Workspace::Cx& cx) { f(ws, w, cx); });
      });
}

// A command row that runs `A` as the window's own action would.
template <class A>
palettes::PaletteItem action_command(std::string_view vi, std::string_view en,
                                     toolkit::WeakEntity<Workspace> self) {
  return palettes::CommandItem{
      std::string(tr(vi, en)), [self](toolkit::Window& window, toolkit::App& app) {
        (void)self.update(
            app, [&](Workspace& ws, Workspace::Cx& cx) { ws.on_root_action(A{}, window, cx); });
      }};
}

}  // namespace

void Workspace::open_command_palette(palettes::PaletteGroups groups, palettes::PaletteTexts texts,
                                     toolkit::Window& window, Cx& cx) {
  if (open_palette_) dismiss_palette(window, cx);
  auto state = std::make_shared<widgets::PaletteState>(palettes::palette_entries(groups));
  open_palette_ =
      OpenPalette{++palette_serial_, std::move(texts), std::move(groups), std::move(state)};
  cx.notify();
}

void Workspace::dismiss_palette(toolkit::Window& window, Cx& cx) {
  if (!open_palette_) return;
  const std::optional<OpenPalette> closed = std::exchange(open_palette_, std::nullopt);
  if (closed->state->focus_handle().contains_focused(window)) window.focus(focus_handle_);
  cx.notify();
}

void Workspace::palette_commands(toolkit::Window& window, Cx& cx) {
  if (open_palette_) {
    dismiss_palette(window, cx);
    return;
  }
  const auto self = cx.weak_entity();
  std::vector<palettes::PaletteItem> items;
  items.push_back(action_command<NewSession>("Phiên mới", "New session", self));
  items.push_back(action_command<FocusComposer>("Tới ô nhắn", "Go to the message box", self));
  if (current_folder_) {
    items.push_back(action_command<QuickOpen>("Mở file…", "Open a file…", self));
    items.push_back(action_command<SearchProject>("Tìm trong dự án", "Search the project", self));
  }
  if (repo_root_)
    items.push_back(action_command<SwitchBranch>("Chuyển nhánh", "Switch branch", self));
  palettes::PaletteGroups groups;
  groups.push_back(std::move(items));
  open_command_palette(std::move(groups), palettes::command_palette_texts(), window, cx);
}

void Workspace::open_file_palette(toolkit::Window& window, Cx& cx) {
  if (!current_folder_) return;
  dismiss_palette(window, cx);
  window.focus(focus_handle_);
  const std::uint64_t request = ++palette_serial_;
  palette_task_ = cx.spawn([folder = *current_folder_, request, window_id = window_id_](
                               toolkit::WeakEntity<Workspace> self,
                               toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
    // A large project takes a while to walk: the window stays responsive meanwhile.
    auto job = acx.background_spawn([folder] {
      return palettes::file_palette_groups(
          folder, search::collect_project_files(folder, palettes::QUICK_OPEN_FILES));
    });
    auto groups = co_await job.join();
    if (!groups) co_return;
    in_workspace_window(self, window_id, acx, [&](Workspace& ws, toolkit::Window& w, Cx& cx) {
      // Another palette was asked for meanwhile.
      if (ws.palette_serial_ != request) return;
      ws.open_command_palette(std::move(*groups), palettes::quick_open_texts(), w, cx);
    });
  });
}

void Workspace::open_branch_palette(toolkit::Window&, Cx& cx) {
  if (!repo_root_) return;
  const std::uint64_t request = ++palette_serial_;
  palette_task_ =
      cx.spawn([root = *repo_root_, current = repo_branch_, request, window_id = window_id_](
                   toolkit::WeakEntity<Workspace> self,
                   toolkit::AsyncApp acx) -> boost::asio::awaitable<void> {
        auto job = acx.background_spawn([root] { return git::git_list_branches(root); });
        auto branches = co_await job.join();
        if (!branches) co_return;
        in_workspace_window(self, window_id, acx, [&](Workspace& ws, toolkit::Window& w, Cx& cx) {
          if (ws.palette_serial_ != request) return;
          if (!*branches) {
            ws.show_notice(2, git::git_failure_notice(branches->error()), cx);
            return;
          }
          ws.open_command_palette(palettes::branch_palette_groups(**branches, current),
                                  palettes::branch_palette_texts(), w, cx);
        });
      });
}

void Workspace::confirm_palette_item(std::uint64_t palette, palettes::PalettePosition at,
                                     toolkit::Window& window, Cx& cx) {
  if (!open_palette_ || open_palette_->identity != palette) return;
  const std::optional<OpenPalette> chosen = std::exchange(open_palette_, std::nullopt);
  if (chosen->state->focus_handle().contains_focused(window)) window.focus(focus_handle_);
  if (const palettes::PaletteItem* found = palettes::palette_item_at(chosen->groups, at)) {
    const palettes::PaletteItem item = *found;
    std::visit(
        kestrov_kernel::overloaded{
            // The palette widget runs the command itself.
            [](const palettes::CommandItem&) {},
            [&](const palettes::ModelItem& model) {
              confirm_model_switch(model.model_id, window, cx);
            },
            [&](const palettes::SuggestModelItem& model) {
              ui_state_.suggest_model = model.model_id;
              ui_state_.suggest_on = true;
              ui_state_.save();
              start_inline_suggest(cx);
            },
            [&](const palettes::ProjectItem& project) { open_project(project.folder, window, cx); },
            [&](const palettes::FileItem& file) { open_file(file.path, window, cx); },
            [&](const palettes::BranchItem& branch) { switch_branch(branch.name, cx); },
            [&](const palettes::SessionItem& session) { open_session(session.session_id, cx); },
            [&](const palettes::PluginCommandItem& command) {
              run_plugin_action(command.plugin_id, command.action, command.extra, cx);
            },
        },
        item);
  }
  cx.notify();
}

toolkit::AnyElement Workspace::render_palette(toolkit::Window&, Cx& cx) {
  if (!open_palette_) return {};
  const std::uint64_t identity = open_palette_->identity;
  const auto self = cx.weak_entity();
  widgets::CommandPalette& palette =
      widgets::CommandPalette::create(std::string_view(open_palette_->texts.id),
                                      open_palette_->state)
          .placeholder(open_palette_->texts.placeholder)
          .header(toolkit::div()
                      .padding_x(toolkit::px(12))
                      .padding_y(toolkit::px(6))
                      .child(toolkit::text(open_palette_->texts.title)))
          .on_choose([self, identity](std::size_t row, toolkit::Window& window, toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) {
              // A row past the list (it cannot be) finds no item and only closes.
              palettes::PalettePosition at{SIZE_MAX, 0};
              if (ws.open_palette_ && ws.open_palette_->identity == identity)
                at = palettes::palette_position(ws.open_palette_->groups, row).value_or(at);
              ws.confirm_palette_item(identity, at, window, cx);
            });
          })
          .on_close([self](toolkit::Window& window, toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.dismiss_palette(window, cx); });
          });
  return toolkit::div()
      .absolute()
      .inset(toolkit::px(0))
      .flex()
      .justify_center()
      .items_start()
      .padding_top(toolkit::px(72))
      .child(palette);
}

template <>
void Workspace::on_root_action(const TogglePalette&, toolkit::Window& window, Cx& cx) {
  palette_commands(window, cx);
}

template <>
void Workspace::on_root_action(const QuickOpen&, toolkit::Window& window, Cx& cx) {
  open_file_palette(window, cx);
}

template <>
void Workspace::on_root_action(const SwitchBranch&, toolkit::Window& window, Cx& cx) {
  open_branch_palette(window, cx);
}

}  // namespace kestrov_ide::workspace
