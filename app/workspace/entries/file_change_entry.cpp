#include <optional>
#include <string>
#include <variant>

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/cards.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_lines.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/file_rows.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/turn_cards/changed_files_texts.h"
#include "app/workspace/turn_cards/diff_lines.h"
#include "app/workspace/turn_cards/turn_changes.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "toolkit/window/window.h"
#include "widgets/icons/icon.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::timeline::FileChange;
using kestrov_ide_engine::timeline::ItemStatus;
using kestrov_kernel::tr;
using toolkit::px;

// Lines of a change's diff, or its added + removed when it came without one.
std::uint64_t change_line_count(const FileChange& change) {
  const std::uint64_t lines = turn_cards::text_line_count(change.diff);
  return lines == 0 ? std::uint64_t{change.added} + change.removed : lines;
}

bool has_diff_text(const FileChange& change) {
  return !kestrov_kernel::trim_unicode(change.diff).empty();
}

std::optional<std::string_view> move_path(const ChangeKind& kind) {
  const auto* update = std::get_if<ChangeKind::Update>(&kind.value);
  if (!update || !update->move_path) return std::nullopt;
  return *update->move_path;
}

std::string_view kind_label(const ChangeKind& kind) {
  if (std::holds_alternative<ChangeKind::Add>(kind.value)) return tr("Tạo", "Create");
  if (std::holds_alternative<ChangeKind::Delete>(kind.value)) return tr("Xoá", "Delete");
  if (move_path(kind)) return tr("Chuyển", "Move");
  return tr("Sửa", "Edit");
}

// The state of a change beside its files: "running", a "failed" badge, "declined".
std::optional<toolkit::AnyElement> status_label(ItemStatus status, const toolkit::App& app) {
  switch (status) {
    case ItemStatus::Running:
      return kit::caption(tr("đang chạy", "running"), app);
    case ItemStatus::Failed:
      return kit::badge(tr("lỗi", "failed"), kit::Tone::Err, false, app);
    case ItemStatus::Declined:
      return kit::caption(tr("bị từ chối", "declined"), app);
    case ItemStatus::Completed:
    case ItemStatus::Unknown:
      break;
  }
  return std::nullopt;
}

toolkit::ClickHandler show_changes_tab(const EntryContext& ctx) {
  // The workbench's Changes tab comes with the workbench.
  return [not_available = ctx.actions.not_available](const toolkit::ClickEvent&,
                                                     toolkit::Window& window, toolkit::App& app) {
    window.stop_propagation();
    if (not_available) not_available(app);
  };
}

toolkit::AnyElement files_card(const TimelineEntry& entry, const Item::Files& item,
                               const EntryContext& ctx) {
  const toolkit::App& app = ctx.app;
  std::uint64_t added = 0;
  std::uint64_t removed = 0;
  std::uint64_t lines = 0;
  for (const FileChange& change : item.changes) {
    added += change.added;
    removed += change.removed;
    lines += change_line_count(change);
  }
  toolkit::Div& header =
      entry_card_header("file-text", turn_cards::changed_files_label(item.changes.size()), app);
  header.child(total_count_label(fmt::format("+{}", added), kit::Tone::Ok, app))
      .child(total_count_label(fmt::format("\u2212{}", removed), kit::Tone::Err, app));
  if (std::optional<toolkit::AnyElement> status = status_label(item.status, app))
    header.child(std::move(*status));
  header.child(toolkit::div().flex_1())
      .child(kit::Btn::create(fmt::format("files-inline-open-{}", entry.key))
                 .size(kit::BtnSize::Small)
                 .variant(kit::BtnVariant::Ghost)
                 .icon(widgets::IconName::ArrowRight)
                 .label(tr("Mở rộng", "Expand"))
                 .tooltip(lines > turn_cards::INLINE_DIFF_LINE_LIMIT
                              ? turn_cards::large_diff_tooltip(lines)
                              : turn_cards::inline_diff_tooltip(lines))
                 .on_click(show_changes_tab(ctx)));
  if (!item.changes.empty())
    header.border_bottom(1).border_color(kit::palette_color(app, kit::entry::DIVIDER));
  toolkit::Div& card = kit::card(app).flex().flex_col().w_full().child(header);
  for (std::size_t i = 0; i < item.changes.size(); ++i)
    card.child(file_change_row(entry.key, item.changes[i], i, ctx));
  return card;
}

toolkit::AnyElement file_step(const TimelineEntry& entry, const FileChange& change,
                              ItemStatus status, const EntryContext& ctx) {
  const toolkit::App& app = ctx.app;
  const bool dark = kit::theme_is_dark(app);
  const toolkit::Hsla foreground = kit::palette_color(app, kit::entry::TEXT);
  const toolkit::Hsla secondary = kit::palette_color(app, kit::entry::TEXT_GREY);
  const toolkit::Hsla muted = kit::palette_color(app, kit::entry::MUTED_TEXT);
  const bool running = status == ItemStatus::Running && !entry.settled;
  const bool with_diff = has_diff_text(change);
  const std::uint64_t lines = change_line_count(change);
  const bool inline_allowed = with_diff && lines <= turn_cards::INLINE_DIFF_LINE_LIMIT;
  std::string diff_key = inline_diff_key(entry.key);
  const bool open = inline_allowed && ctx.is_expanded(diff_key);
  const bool deleted = std::holds_alternative<ChangeKind::Delete>(change.kind.value);

  toolkit::AnyElement lead;
  if (running)
    lead = kit::working_spinner(entry_accent_color(app), 14);
  else if (status == ItemStatus::Failed)
    lead = toolkit::div()
               .size(px(16))
               .text_color(kit::tone_color(kit::Tone::Err, app))
               .child(widgets::svg_icon("circle-x"));
  else
    lead = toolkit::div().size(px(16)).text_color(muted).child(
        widgets::svg_icon(change_kind_icon(change.kind)));

  toolkit::Div& row =
      entry_lead_row(std::move(lead), app)
          .id(toolkit::ElementId(fmt::format("file-step-{}", entry.key)))
          .cursor_pointer()
          .hover([foreground](toolkit::StyleRefinement& style) { style.text_color(foreground); });
  if (inline_allowed) {
    // A click opens the diff; it never closes it again.
    row.on_click([toggle = ctx.actions.toggle_expanded, diff_key, open](
                     const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
      if (!open && toggle) toggle(diff_key, app);
    });
  } else {
    row.on_click(show_changes_tab(ctx));
  }

  const std::string shown_path = display_path(change.path, ctx);
  const auto [folder, name] = split_dir_and_name(shown_path);
  toolkit::Div& content =
      toolkit::div().flex().flex_row().items_center().gap(px(5)).min_w(px(0)).flex_1();
  content.child(toolkit::div().flex_none().font_weight(500).text_color(secondary).child(
      kind_label(change.kind)));
  content.child(toolkit::div().flex_none().text_color(muted).child("·"));
  toolkit::Div& link =
      toolkit::div()
          .id(toolkit::ElementId(fmt::format("file-link-{}", entry.key)))
          .flex_shrink()
          .min_w(px(0))
          .whitespace_nowrap()
          .truncate()
          .font_weight(500)
          .font_family("Geist Mono")
          .text_size(px(13))
          .text_color(deleted ? secondary : foreground)
          .hover([brand = toolkit::rgb(dark ? 0xA9B8FF : 0x2A45D8)](
                     toolkit::StyleRefinement& style) { style.text_color(brand).underline(); })
          // Opening the file in the editor comes with the workbench.
          .on_click(show_changes_tab(ctx))
          .child(name);
  if (deleted) link.line_through();
  content.child(link);
  if (const std::optional<std::string_view> destination = move_path(change.kind)) {
    content.child(toolkit::div()
                      .flex_shrink()
                      .min_w(px(0))
                      .whitespace_nowrap()
                      .truncate()
                      .font_family("Geist Mono")
                      .text_size(px(13))
                      .child(fmt::format("\u2192 {}", display_path(*destination, ctx))));
  }
  if (!folder.empty()) {
    content.child(toolkit::div()
                      .flex_shrink()
                      .min_w(px(0))
                      .whitespace_nowrap()
                      .truncate()
                      .text_size(px(12.5f))
                      .text_color(muted)
                      .child(folder));
  }
  for (toolkit::AnyElement& chip : diff_count_chips(change.kind, change.added, change.removed, app))
    content.child(std::move(chip));
  if (status == ItemStatus::Failed || !running) {
    if (std::optional<toolkit::AnyElement> label = status_label(status, app))
      content.child(std::move(*label));
  }
  if (with_diff) {
    std::string_view chevron = "arrow-right";
    if (inline_allowed) chevron = open ? "chevron-down" : "chevron-right";
    content.child(toolkit::div().flex_none().size(px(14)).text_color(muted).child(
        widgets::svg_icon(chevron)));
  }
  row.child(content);

  if (!open) return row;
  // The panel is the scrolling diff area itself, so its id keeps the scroll offset.
  toolkit::Div& panel =
      toolkit::div()
          .id(toolkit::ElementId(fmt::format("file-step-diff-{}", entry.key)))
          .margin_left(px(22))
          .border(1)
          .border_color(dark ? toolkit::Hsla{0, 0, 1, 0.075f} : toolkit::Hsla{0, 0, 0, 0.08f});
  turn_cards::render_diff_lines(panel, &change.kind, change.diff, app);
  return toolkit::div().flex().flex_col().w_full().child(row).child(panel);
}

}  // namespace

std::string inline_diff_key(std::string_view entry_key) {
  return fmt::format("file-step-diff-{}", entry_key);
}

toolkit::AnyElement render_file_change_entry(const TimelineEntry& entry, const Item::Files& item,
                                             const EntryContext& ctx, toolkit::Window&) {
  if (item.changes.size() == 1) return file_step(entry, item.changes.front(), item.status, ctx);
  return files_card(entry, item, ctx);
}

}  // namespace kestrov_ide::workspace::entries
