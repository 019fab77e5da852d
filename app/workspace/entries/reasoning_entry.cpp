#include <string>

#include "app/kit/motion_widgets.h"
#include "app/kit/palette.h"
#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/keyed_id.h"
#include "app/workspace/entries/reasoning_text.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

// While the agent thinks, the open box keeps to this height and scrolls.
constexpr float THINKING_BOX_MAX_HEIGHT = 220;

// The click on the thinking row: stores the opposite of the state it showed, so the
// user's choice holds whether or not the agent still thinks.
toolkit::ClickHandler toggle_box(std::string_view key, bool shown_open, const EntryContext& ctx) {
  const std::string open_key = reasoning_open_key(key);
  const std::string closed_key = reasoning_closed_key(key);
  const bool has_open = ctx.is_expanded(open_key);
  const bool has_closed = ctx.is_expanded(closed_key);
  return [toggle = ctx.actions.toggle_expanded, open_key, closed_key, has_open, has_closed,
          shown_open](const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
    if (!toggle) return;
    const std::string& drop = shown_open ? open_key : closed_key;
    const std::string& keep = shown_open ? closed_key : open_key;
    if (shown_open ? has_open : has_closed) toggle(drop, app);
    if (!(shown_open ? has_closed : has_open)) toggle(keep, app);
  };
}

}  // namespace

toolkit::AnyElement render_reasoning_entry(const TimelineEntry& entry, const Item::Reasoning& item,
                                           const EntryContext& ctx, toolkit::Window& window) {
  const bool dark = widgets::is_dark(ctx.app);
  const bool thinking = !entry.settled && ctx.session_key.has_value() && ctx.running;
  const ReasoningSummary summary = summarize_reasoning(item.parts);
  const bool has_body = !summary.full_text.empty();
  bool open = thinking;
  if (ctx.is_expanded(reasoning_open_key(entry.key)))
    open = true;
  else if (ctx.is_expanded(reasoning_closed_key(entry.key)))
    open = false;
  const toolkit::Hsla muted = kit::rgb_to_hsla(dark ? 0xA0A4AE : 0x65656D);

  toolkit::Div& row = toolkit::div()
                          .id(keyed_id("think-row-", entry.key))
                          .flex()
                          .flex_row()
                          .items_center()
                          .gap(px(7))
                          .min_h(px(24))
                          .min_w(px(0))
                          .text_size(px(14));
  const std::uint32_t icon_color =
      thinking ? (dark ? 0x6D8BFF : 0x3B5BFD) : (dark ? 0xA0A4AE : 0x65656D);
  row.child(toolkit::div()
                .flex_none()
                .size(px(16))
                .text_color(kit::rgb_to_hsla(icon_color))
                .child(toolkit::svg("icons/brain.svg").size_full()));
  row.child(toolkit::div()
                .flex_none()
                .font_weight(500)
                .text_color(kit::rgb_to_hsla(dark ? 0xBABDC6 : 0x52525B))
                .child(std::string(reasoning_state_label(thinking))));
  if (summary.title) {
    toolkit::Div& title = toolkit::div()
                              .id(keyed_id("think-", entry.key))
                              .flex_1()
                              .min_w(px(0))
                              .truncate()
                              .text_color(muted)
                              .child("· " + *summary.title);
    row.child(thinking ? kit::breathe(title) : title);
  }
  if (has_body) {
    row.child(toolkit::div().flex_none().size(px(14)).text_color(muted).child(
        toolkit::svg(open ? "icons/chevron-down.svg" : "icons/chevron-right.svg").size_full()));
    const toolkit::Hsla hover = widgets::theme(ctx.app).colors.accent_background;
    row.cursor_pointer()
        .rounded(px(6))
        .hover([hover](toolkit::StyleRefinement& s) { s.bg(hover); })
        .on_click(toggle_box(entry.key, open, ctx));
  }

  toolkit::Div& column =
      toolkit::div().flex().flex_col().gap(px(4)).w_full().min_w(px(0)).child(row);
  if (has_body && open) {
    toolkit::Div& box = toolkit::div()
                            .id(keyed_id("reason-box-", entry.key))
                            .margin_left(px(22))
                            .padding_y(px(4))
                            .padding_left(px(10))
                            .border_left(2)
                            .border_color(kit::rgb_to_hsla(dark ? 0x25272C : 0xECECEF))
                            .min_w(px(0))
                            .child(answer::ai_markdown_view(
                                keyed_id("reason-md-", entry.key), summary.full_text, muted,
                                static_cast<float>(ctx.text_size) - 2.5f, ctx.app, window));
    if (thinking) box.max_h(px(THINKING_BOX_MAX_HEIGHT)).overflow_scroll().overflow_x_hidden();
    column.child(box);
  }
  return column;
}

}  // namespace kestrov_ide::workspace::entries
