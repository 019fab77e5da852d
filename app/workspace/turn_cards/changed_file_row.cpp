#include "app/workspace/turn_cards/changed_file_row.h"

#include <fmt/format.h>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/entries/file_rows.h"
#include "app/workspace/turn_cards/changed_files_texts.h"
#include "app/workspace/turn_cards/diff_lines.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::turn_cards {

namespace {

using toolkit::px;

// What a click on the row or its chevron does: open or close the diff in place, or, for a
// diff that cannot be shown here, the Changes tab (which comes with the workbench).
toolkit::ClickHandler row_action(bool inline_diff, std::string diff_key,
                                 const entries::EntryContext& ctx) {
  if (inline_diff) {
    return [toggle = ctx.actions.toggle_expanded, diff_key = std::move(diff_key)](
               const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
      window.stop_propagation();
      if (toggle) toggle(diff_key, app);
    };
  }
  return [not_available = ctx.actions.not_available](const toolkit::ClickEvent&,
                                                     toolkit::Window& window, toolkit::App& app) {
    window.stop_propagation();
    if (not_available) not_available(app);
  };
}

std::string chevron_tooltip(bool inline_diff, bool expanded, const TurnFileChange& file,
                            std::uint64_t lines) {
  if (inline_diff) return expanded ? collapse_diff_tooltip() : inline_diff_tooltip(lines);
  if (file.patches.empty()) return no_diff_tooltip();
  return large_diff_tooltip(lines);
}

}  // namespace

std::string file_diff_key(std::string_view card_key, std::size_t index) {
  return fmt::format("diff-{}-{}", card_key, index);
}

toolkit::Div& changed_file_row(std::string_view card_key, std::size_t index,
                               const TurnFileChange& file, const entries::EntryContext& ctx) {
  const toolkit::App& app = ctx.app;
  const std::uint64_t lines = diff_line_count(file);
  const bool inline_diff = shows_diff_inline(file);
  std::string diff_key = file_diff_key(card_key, index);
  const bool expanded = inline_diff && ctx.is_expanded(diff_key);
  const toolkit::Hsla muted = kit::palette_color(app, kit::entry::MUTED_TEXT);

  toolkit::Div& row = toolkit::div()
                          .id(toolkit::ElementId(fmt::format("turn-file-row-{}", card_key), index))
                          .flex()
                          .flex_row()
                          .items_center()
                          .h(px(34))
                          .padding_x(px(14))
                          .gap(px(8))
                          .cursor_pointer()
                          .hover([fill = kit::palette_color(app, kit::entry::SOFT_GREY)](
                                     toolkit::StyleRefinement& style) { style.bg(fill); })
                          .on_click(row_action(inline_diff, diff_key, ctx));
  if (index > 0) row.border_top(1).border_color(kit::palette_color(app, kit::entry::DIVIDER));

  row.child(toolkit::div().flex_none().size(px(14)).text_color(muted).child(
      widgets::svg_icon(entries::change_kind_icon(file.kind))));
  row.child(
      toolkit::div()
          .id(toolkit::ElementId(fmt::format("turn-file-link-{}", card_key), index))
          .flex_1()
          .min_w(px(0))
          .overflow_hidden()
          .whitespace_nowrap()
          .truncate()
          .font_family("Geist Mono")
          .text_size(px(13))
          .hover([link = kit::palette_color(app, 22)](toolkit::StyleRefinement& style) {
            style.text_color(link);
          })
          // Opening the file in the editor comes with the workbench.
          .on_click([not_available = ctx.actions.not_available](
                        const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
            window.stop_propagation();
            if (not_available) not_available(app);
          })
          .child(entries::display_path(file.path, ctx)));
  for (toolkit::AnyElement& chip :
       entries::diff_count_chips(file.kind, file.added, file.removed, app))
    row.child(std::move(chip));

  std::string_view chevron = "arrow-right";
  if (inline_diff) chevron = expanded ? "chevron-down" : "chevron-right";
  row.child(toolkit::div()
                .id(toolkit::ElementId(fmt::format("file-chevron-{}", card_key), index))
                .flex_none()
                .size(px(14))
                .text_color(muted)
                .tooltip(widgets::tooltip_text(chevron_tooltip(inline_diff, expanded, file, lines)))
                .on_click(row_action(inline_diff, std::move(diff_key), ctx))
                .child(widgets::svg_icon(chevron)));

  toolkit::Div& column = toolkit::div().flex().flex_col().child(row);
  if (!expanded) return column;
  const bool dark = kit::theme_is_dark(app);
  toolkit::Div& area =
      toolkit::div()
          .id(toolkit::ElementId(fmt::format("file-diff-scroll-{}", card_key), index))
          .border_top(1)
          .border_color(dark ? toolkit::Hsla{0, 0, 1, 0.075f} : toolkit::Hsla{0, 0, 0, 0.08f});
  style_diff_area(area, app);
  for (const FilePatch& patch : file.patches) append_diff_rows(area, patch.kind, patch.diff, app);
  return column.child(area);
}

}  // namespace kestrov_ide::workspace::turn_cards
