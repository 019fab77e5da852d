// The strip under the composer card of a new session that runs in a new git worktree: the
// branch it gets, the branch it starts from, what its preparation copies and runs, and the
// Change button to pick another start branch.

#include <string>
#include <vector>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/composer/worktree_preview.h"
#include "app/workspace/workspace.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/window/window.h"
#include "widgets/menu/dropdown_menu.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_kernel::tr;
using toolkit::px;

toolkit::Div& label_text(std::string_view text, toolkit::Hsla color) {
  return toolkit::div().text_color(color).child(std::string(text));
}

}  // namespace

toolkit::AnyElement Workspace::render_worktree_strip(const ChatAreaValues& values,
                                                     toolkit::Window& window, Cx& cx) {
  const bool worktree_place = new_session_place_ == desk::RunPlace::NewWorktree;
  if (!(worktree_place || worktree_in_progress_) || session_has_messages()) return {};
  const toolkit::App& app = cx.app();
  const kit::Palette& palette = kit::current_palette(app);
  const toolkit::Hsla brand = kit::palette_color(app, kit::entry::ACCENT_LIGHT);
  const toolkit::Hsla muted = kit::palette_color(app, kit::entry::MUTED_TEXT);

  toolkit::Div& row =
      toolkit::div()
          .id("worktree-strip")
          .flex()
          .flex_row()
          .flex_wrap()
          .items_center()
          .padding_x(px(8))
          .gap(px(5))
          .text_size(px(12.5f))
          .child(toolkit::svg("icons/folder-git-2.svg").size(px(14)).text_color(brand));
  if (worktree_in_progress_) {
    return row.child(kit::working_spinner(brand, 11))
        .child(label_text(
            tr("Đang tạo worktree và chạy cài đặt…", "Making the worktree and running its setup…"),
            muted));
  }

  const std::string branch = composer::worktree_branch_preview(values.composer_text);
  const std::string base = composer::worktree_base_preview(worktree_base_branch_, repo_branch_);
  row.child(label_text(tr("Nhánh", "Branch"), muted))
      .child(desk::mono_text(palette, branch))
      .child(label_text(tr("từ", "from"), muted))
      .child(desk::mono_text(palette, base));
  if (worktree_setup_) {
    if (worktree_setup_->has_setup_script) {
      row.child(label_text("·", muted))
          .child(label_text(tr("chạy", "runs"), muted))
          .child(desk::mono_text(palette, "worktree-setup.sh"));
    }
    if (!worktree_setup_->include_entries.empty()) {
      row.child(label_text("·", muted))
          .child(label_text(composer::copied_entries_text(worktree_setup_->include_entries.size()),
                            muted))
          .child(desk::mono_text(palette, ".worktreeinclude"));
    }
  }
  row.child(toolkit::div().flex_1());

  std::vector<std::string> branches(
      repo_branches_.begin(),
      repo_branches_.begin() + static_cast<std::ptrdiff_t>(std::min(
                                   repo_branches_.size(), composer::BASE_BRANCH_MENU_LIMIT)));
  auto self = cx.weak_entity();
  row.child(
      widgets::DropdownMenu("place-base-menu")
          .anchor(toolkit::Corner::BottomRight)
          .trigger(widgets::plain_trigger([]() -> toolkit::AnyElement {
            return kit::Btn::create("place-base")
                .size(kit::BtnSize::Small)
                .variant(kit::BtnVariant::Ghost)
                .label(tr("Đổi", "Change"))
                .tooltip(
                    tr("Chọn nhánh gốc của worktree", "Pick the branch the worktree starts from"));
          }))
          .menu([self, branches, base](widgets::PopupMenu menu, toolkit::Window&, toolkit::App&) {
            for (const std::string& name : branches) {
              menu.item(widgets::MenuItem(name)
                            .checked(name == base)
                            .on_click([self, name](toolkit::Window&, toolkit::App& app) {
                              (void)self.update(app, [&](Workspace& ws, Cx& cx) {
                                ws.choose_worktree_base(name, cx);
                              });
                            }));
            }
            return menu;
          })
          .render(window, cx.app()));
  return row;
}

}  // namespace kestrov_ide::workspace
