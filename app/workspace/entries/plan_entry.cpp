#include <string>

#include "app/kit/btn.h"
#include "app/kit/cards.h"
#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/keyed_id.h"
#include "kernel/bilingual.h"
#include "toolkit/element/div.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_kernel::tr;
using toolkit::px;

// The newest plan of the session is the one that can be carried out.
bool is_newest_plan(const TimelineEntry& entry, const EntryContext& ctx) {
  const auto& entries = ctx.timeline.entries();
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const Item* item = it->body.get_if<Item>();
    if (item && item->get_if<Item::Plan>()) return it->key == entry.key;
  }
  return false;
}

bool offers_to_implement(const TimelineEntry& entry, const EntryContext& ctx) {
  return ctx.plan_mode && entry.settled && ctx.session_key && !ctx.running &&
         is_newest_plan(entry, ctx);
}

toolkit::Div& plan_header(const toolkit::App& app) {
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(7))
      .padding_x(px(14))
      .padding_top(px(10))
      .text_size(px(13))
      .font_weight(500)
      .child(toolkit::div()
                 .flex_none()
                 .size(px(14))
                 .text_color(colors.muted_text)
                 .child(toolkit::svg("icons/inbox.svg").size_full()))
      .child(std::string(tr("Kế hoạch", "Plan")));
}

kit::Btn& implement_button(std::string_view key, const EntryContext& ctx) {
  return kit::Btn::create("implement-" + std::string(key))
      .size(kit::BtnSize::Medium)
      .variant(kit::BtnVariant::Primary)
      .icon(toolkit::svg("icons/play.svg"))
      .label(tr("Thực hiện kế hoạch", "Implement this plan"))
      .on_click([implement = ctx.actions.implement_plan, not_available = ctx.actions.not_available](
                    const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
        if (implement)
          implement(app);
        else if (not_available)
          not_available(app);
      });
}

}  // namespace

toolkit::AnyElement render_plan_entry(const TimelineEntry& entry, const Item::Plan& item,
                                      const EntryContext& ctx, toolkit::Window& window) {
  toolkit::Div& card = kit::card(ctx.app).flex().flex_col().w_full().min_w(px(0));
  card.child(plan_header(ctx.app))
      .child(toolkit::div().padding_x(px(14)).padding_y(px(10)).min_w(px(0)).child(
          answer::ai_markdown_view(keyed_id("plan-", entry.key), item.text, std::nullopt,
                                   static_cast<float>(ctx.text_size), ctx.app, window)));
  if (offers_to_implement(entry, ctx))
    card.child(toolkit::div().flex().padding_x(px(14)).padding_bottom(px(12)).child(
        implement_button(entry.key, ctx)));
  return card;
}

}  // namespace kestrov_ide::workspace::entries
