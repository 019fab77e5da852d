#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/cards.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/entries/file_rows.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/turn_cards/changed_file_row.h"
#include "app/workspace/turn_cards/changed_files_texts.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "app/workspace/turn_cards/turn_changes.h"
#include "kernel/bilingual.h"

namespace kestrov_ide::workspace::turn_cards {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// Opens every small diff of the card, or closes them all when all are open.
toolkit::ClickHandler expand_all(std::vector<std::string> keys, bool all_expanded,
                                 const EntryContext& ctx) {
  std::vector<std::string> flipped;
  for (std::string& key : keys)
    if (ctx.is_expanded(key) == all_expanded) flipped.push_back(std::move(key));
  return [toggle = ctx.actions.toggle_expanded, flipped = std::move(flipped)](
             const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
    if (!toggle) return;
    for (const std::string& key : flipped) toggle(key, app);
  };
}

}  // namespace

toolkit::AnyElement render_changed_files_card(std::span<const std::size_t> indices,
                                              const EntryContext& ctx, toolkit::Window&) {
  const std::optional<TurnChanges> changes = gather_turn_files(ctx.timeline, indices);
  if (!changes) return {};
  const toolkit::App& app = ctx.app;

  std::vector<std::string> expandable;
  bool all_small = true;
  for (std::size_t i = 0; i < changes->files.size(); ++i) {
    if (shows_diff_inline(changes->files[i]))
      expandable.push_back(file_diff_key(changes->key, i));
    else
      all_small = false;
  }
  const bool all_expanded =
      !expandable.empty() &&
      std::ranges::all_of(expandable, [&](const std::string& key) { return ctx.is_expanded(key); });

  toolkit::Div& header =
      entries::entry_card_header("file-text", changed_files_label(changes->files.size()), app);
  if (changes->running) header.child(kit::working_spinner(entries::entry_accent_color(app), 12));
  header.child(entries::total_count_label(fmt::format("+{}", changes->added), kit::Tone::Ok, app))
      .child(entries::total_count_label(fmt::format("\u2212{}", changes->removed), kit::Tone::Err,
                                        app))
      .child(toolkit::div().flex_1());

  if (!expandable.empty()) {
    header.child(
        kit::Btn::create(fmt::format("expand-{}", changes->key))
            .size(kit::BtnSize::Small)
            .variant(kit::BtnVariant::Ghost)
            .icon(all_expanded ? widgets::IconName::ChevronDown : widgets::IconName::ChevronRight)
            .label(all_expanded ? tr("Thu gọn", "Collapse") : tr("Mở rộng", "Expand"))
            .tooltip(expand_files_label(expandable.size(), changes->files.size()))
            .on_click(expand_all(expandable, all_expanded, ctx)));
  }
  kit::Btn& workbench =
      kit::Btn::create(
          fmt::format("{}-{}", expandable.empty() ? "expand" : "changes", changes->key))
          .size(kit::BtnSize::Small)
          .variant(kit::BtnVariant::Ghost)
          .icon(widgets::IconName::PanelRight)
          .label(all_small ? std::string_view("Workbench")
                           : tr("Xem trong Workbench", "View in Workbench"))
          // The workbench's Changes tab comes with the workbench.
          .on_click([not_available = ctx.actions.not_available](
                        const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
            if (not_available) not_available(app);
          });
  if (changes->diff_lines > INLINE_DIFF_LINE_LIMIT)
    workbench.tooltip(large_diff_tooltip(changes->diff_lines));
  header.child(workbench);

  toolkit::Div& card = kit::card(app).flex().flex_col().w_full().child(header);
  toolkit::Div& body = toolkit::div().flex().flex_col().border_top(1).border_color(
      kit::palette_color(app, kit::entry::DIVIDER));
  for (std::size_t i = 0; i < changes->files.size(); ++i)
    body.child(changed_file_row(changes->key, i, changes->files[i], ctx));
  return card.child(body);
}

}  // namespace kestrov_ide::workspace::turn_cards
