#include "app/workspace/entries/file_rows.h"

#include <filesystem>
#include <optional>
#include <variant>

#include <fmt/format.h>

#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_helpers.h"
#include "app/kit/text_lines.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

}  // namespace

toolkit::Div& count_label(std::string_view text, kit::Tone tone, const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .whitespace_nowrap()
      .text_size(px(12.5f))
      .text_color(kit::tone_color(tone, app))
      .child(text);
}

toolkit::Div& entry_card_header(std::string_view icon_name, std::string title,
                                const toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(8))
      .h(px(40))
      .padding_x(px(14))
      .child(toolkit::div()
                 .flex()
                 .flex_row()
                 .items_center()
                 .gap(px(6))
                 .text_size(px(13))
                 .font_weight(500)
                 .text_color(kit::palette_color(app, kit::entry::TEXT))
                 .child(toolkit::div()
                            .flex_none()
                            .size(px(14))
                            .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                            .child(widgets::svg_icon(icon_name)))
                 .child(std::move(title)));
}

toolkit::Div& total_count_label(std::string text, kit::Tone tone, const toolkit::App& app) {
  return toolkit::div()
      .flex_none()
      .whitespace_nowrap()
      .text_size(px(12.5f))
      .font_weight(500)
      .font_features(kit::TABULAR_FIGURES())
      .text_color(kit::tone_color(tone, app))
      .child(std::move(text));
}

std::vector<toolkit::AnyElement> diff_count_chips(const ChangeKind& kind, std::uint32_t added,
                                                  std::uint32_t removed, const toolkit::App& app) {
  std::vector<toolkit::AnyElement> chips;
  if (added > 0 && !std::holds_alternative<ChangeKind::Delete>(kind.value))
    chips.emplace_back(count_label(fmt::format("+{}", added), kit::Tone::Ok, app));
  if (removed > 0 && !std::holds_alternative<ChangeKind::Add>(kind.value))
    chips.emplace_back(count_label(fmt::format("\u2212{}", removed), kit::Tone::Err, app));
  return chips;
}

std::string_view change_kind_icon(const ChangeKind& kind) {
  if (std::holds_alternative<ChangeKind::Add>(kind.value)) return "file-text";
  if (std::holds_alternative<ChangeKind::Delete>(kind.value)) return "delete";
  return "file";
}

std::pair<std::string_view, std::string_view> split_dir_and_name(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string_view::npos || separator + 1 == path.size()) return {{}, path};
  return {path.substr(0, separator + 1), path.substr(separator + 1)};
}

std::string display_path(std::string_view path, const EntryContext& ctx) {
  std::optional<std::filesystem::path> folder;
  if (ctx.project_folder) folder = std::filesystem::path(*ctx.project_folder);
  return kit::relative_display_path(std::filesystem::path(path), folder);
}

toolkit::Div& file_change_row(std::string_view entry_key,
                              const kestrov_ide_engine::timeline::FileChange& change,
                              std::size_t index, const EntryContext& ctx) {
  const toolkit::App& app = ctx.app;
  toolkit::Div& row =
      toolkit::div()
          .id(toolkit::ElementId(fmt::format("file-row-{}", entry_key), index))
          .flex()
          .flex_row()
          .items_center()
          .h(px(32))
          .padding_x(px(14))
          .gap(px(8))
          .cursor_pointer()
          .hover([fill = kit::palette_color(app, kit::entry::SOFT_GREY)](
                     toolkit::StyleRefinement& style) { style.bg(fill); })
          // Opening a file in the editor and the Changes tab come with the workbench.
          .on_click([not_available = ctx.actions.not_available](
                        const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
            if (not_available) not_available(app);
          });
  if (index > 0) row.border_top(1).border_color(kit::palette_color(app, kit::entry::DIVIDER));
  row.child(toolkit::div()
                .flex_none()
                .size(px(14))
                .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                .child(widgets::svg_icon(change_kind_icon(change.kind))))
      .child(toolkit::div()
                 .flex_1()
                 .min_w(px(0))
                 .overflow_hidden()
                 .whitespace_nowrap()
                 .font_family("Geist Mono")
                 .text_size(px(13))
                 .child(display_path(change.path, ctx)));
  for (toolkit::AnyElement& chip : diff_count_chips(change.kind, change.added, change.removed, app))
    row.child(std::move(chip));
  return row;
}

}  // namespace kestrov_ide::workspace::entries
