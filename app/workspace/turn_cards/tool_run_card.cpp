// The card of a run of tool calls of a Chat AI turn: one line that counts the tools and
// names them, opening into the entries themselves.
#include <fmt/format.h>

#include <string>
#include <vector>

#include "app/kit/busy.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/tone.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/turn_cards/card_entries.h"
#include "app/workspace/turn_cards/tool_run_summary.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/element/style.h"

namespace kestrov_ide::workspace::turn_cards {

namespace {

using toolkit::px;

constexpr std::size_t ACCENT = 17;

toolkit::AnyElement status_mark(const ToolRunSummary& summary, const toolkit::App& app) {
  if (summary.running) return kit::working_spinner(kit::palette_color(app, ACCENT), 13);
  if (summary.failed > 0) {
    return toolkit::svg("icons/circle-x.svg")
        .flex_none()
        .size(px(16))
        .text_color(kit::tone_color(kit::Tone::Err, app));
  }
  return toolkit::svg("icons/bot.svg")
      .flex_none()
      .size(px(16))
      .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT));
}

}  // namespace

toolkit::AnyElement render_tool_run_card(std::span<const std::size_t> indices,
                                         const EntryContext& ctx, toolkit::Window& window) {
  const std::vector<const entries::TimelineEntry*> group = card_entries(ctx.timeline, indices);
  if (group.empty()) return {};
  const toolkit::App& app = ctx.app;
  const ToolRunSummary summary = summarize_tool_run(group);
  const std::string key = fmt::format("tools-{}", group.front()->key);
  const bool expanded = ctx.is_expanded(key);
  const toolkit::Hsla muted = kit::palette_color(app, kit::entry::MUTED_TEXT);

  const std::string names = tool_names_text(summary.names);
  std::string label = tools_used_label(summary.tools, summary.running);
  if (!names.empty()) label += ":";
  toolkit::Div& header = toolkit::div()
                             .id(toolkit::ElementId(fmt::format("tool-run-{}", key)))
                             .flex()
                             .flex_row()
                             .items_center()
                             .gap(px(8))
                             .padding_y(px(4))
                             .cursor_pointer()
                             .text_size(px(12.5f))
                             .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                             .child(status_mark(summary, app))
                             .child(toolkit::div().flex_none().child(std::move(label)));
  if (!names.empty()) {
    header.child(toolkit::div()
                     .min_w(px(0))
                     .truncate()
                     .font_family("Geist Mono")
                     .text_color(muted)
                     .child(names));
  }
  if (summary.failed > 0) {
    header.child(kit::badge(
        fmt::format(fmt::runtime(kestrov_kernel::tr("{} lỗi", "{} failed")), summary.failed),
        kit::Tone::Err, false, app));
  }
  header.child(toolkit::svg(expanded ? "icons/chevron-down.svg" : "icons/chevron-right.svg")
                   .flex_none()
                   .size(px(14))
                   .text_color(muted));
  header.on_click([toggle = ctx.actions.toggle_expanded, key](const toolkit::ClickEvent&,
                                                              toolkit::Window&, toolkit::App& app) {
    if (toggle) toggle(key, app);
  });

  toolkit::Div& card = toolkit::div().flex().flex_col().w_full().child(header);
  if (!expanded) return card;
  toolkit::Div& body = toolkit::div()
                           .flex()
                           .flex_col()
                           .gap(px(4))
                           .padding(px(4))
                           .border(1)
                           .border_color(kit::palette_color(app, kit::entry::DIVIDER))
                           .rounded(px(8));
  for (const entries::TimelineEntry* entry : group) {
    body.child(entries::render_timeline_entry(*entry, entries::Delivery::None, ctx, window));
  }
  return card.child(body);
}

}  // namespace kestrov_ide::workspace::turn_cards
