#include "app/workspace/builders/git_file_row.h"

#include <fmt/format.h>

#include <utility>

#include "app/kit/btn.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/tone.h"
#include "kernel/bilingual.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::builders {
namespace {

using toolkit::px;
using toolkit::rems;

}  // namespace

PathParts split_repo_path(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {path, {}};
  std::string_view folder = path.substr(0, slash);
  while (folder.ends_with('/')) folder.remove_suffix(1);
  return {path.substr(slash + 1), folder};
}

char git_row_letter(const git::GitStatusEntry& entry, bool staged) {
  if (staged) return entry.index_status.value_or('M');
  if (entry.conflicted) return '!';
  if (entry.untracked) return 'U';
  if (entry.worktree_status) return *entry.worktree_status;
  return entry.index_status.value_or('M');
}

toolkit::Hsla git_letter_color(char letter, const toolkit::App& app) {
  switch (letter) {
    case '!':
    case 'D':
      return kit::tone_color(kit::Tone::Err, app);
    case '?':
    case 'A':
    case 'U':
      return kit::tone_color(kit::Tone::Ok, app);
    default:
      return kit::tone_color(kit::Tone::Warn, app);
  }
}

std::string git_stage_button_id(std::string_view path, bool staged) {
  return fmt::format("git-{}-{}", staged ? "unstage" : "stage", path);
}

toolkit::Div& git_file_row(const toolkit::App& app, toolkit::ElementId id,
                           const git::GitStatusEntry& entry, bool staged, GitRowActions actions) {
  const char letter = git_row_letter(entry, staged);
  const PathParts parts = split_repo_path(entry.path);

  kit::Btn& button =
      kit::Btn::create(git_stage_button_id(entry.path, staged))
          .size(kit::BtnSize::Small)
          .variant(kit::BtnVariant::Ghost)
          .icon(staged ? widgets::IconName::Minus : widgets::IconName::Plus)
          .label(staged ? kestrov_kernel::tr("Bỏ stage", "Unstage") : "Stage")
          .on_click([set_staged = actions.set_staged, path = entry.path, staged](
                        const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
            // The row under the button would open the diff as well.
            window.stop_propagation();
            if (set_staged) set_staged(path, !staged, window, app);
          });

  return toolkit::div()
      .id(std::move(id))
      .flex()
      .flex_row()
      .items_center()
      .padding_x(rems(0.5f))
      .padding_y(rems(0.125f))
      .gap(rems(0.375f))
      .rounded(px(widgets::theme(app).radius))
      .cursor_pointer()
      .hover([hover = kit::palette_color(app, kit::entry::SOFT_GREY)](
                 toolkit::StyleRefinement& style) { style.bg(hover); })
      .on_click([open_diff = std::move(actions.open_diff), entry, staged](
                    const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
        if (open_diff) open_diff(entry, staged, window, app);
      })
      .child(toolkit::div()
                 .flex_none()
                 .w(px(12))
                 .text_size(px(12.5f))
                 .font_weight(600)
                 .text_color(git_letter_color(letter, app))
                 .child(std::string(1, letter)))
      .child(toolkit::div().flex_none().text_size(px(14)).whitespace_nowrap().child(parts.name))
      .child(toolkit::div()
                 .flex_1()
                 .min_w(px(0))
                 .whitespace_nowrap()
                 .truncate()
                 .text_size(px(12.5f))
                 .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                 .child(parts.folder))
      .child(button);
}

}  // namespace kestrov_ide::workspace::builders
