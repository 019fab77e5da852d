#include "app/workspace/desk/guard/guard_card.h"

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "kernel/bilingual.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::guard {

namespace {

using kestrov_kernel::tr;
using kit::Tone;
using toolkit::px;

constexpr std::size_t BORDER = 5;

std::string card_id(std::string_view prefix, const GuardCard& card) {
  return fmt::format("{}{}", prefix, card.denial.review_id);
}

toolkit::Div& header_row(const GuardCard& card, toolkit::ClickHandler close,
                         const toolkit::App& app) {
  toolkit::Div& row =
      toolkit::div()
          .flex()
          .flex_row()
          .items_center()
          .gap(px(8))
          .child(toolkit::svg("icons/shield-alert.svg")
                     .flex_none()
                     .size(px(16))
                     .text_color(kit::tone_color(Tone::Err, app)))
          .child(toolkit::div().flex_1().min_w(px(0)).text_size(px(14)).font_weight(600).child(
              tr("Bộ tự duyệt đã chặn", "The auto-reviewer blocked this")));
  if (card.denial.risk_level)
    row.child(kit::badge(risk_label(*card.denial.risk_level), Tone::Err, false, app));
  row.child(kit::Btn::create(card_id("guard-close-", card))
                .size(kit::BtnSize::Small)
                .variant(kit::BtnVariant::Ghost)
                .icon(widgets::IconName::Close)
                .on_click(std::move(close)));
  return row;
}

toolkit::Div& command_box(std::string_view summary, const toolkit::App& app) {
  return toolkit::div()
      .padding_x(px(10))
      .padding_y(px(6))
      .rounded(px(6))
      .border(1)
      .border_color(kit::palette_color(app, BORDER))
      .bg(kit::palette_color(app, kit::entry::SURFACE))
      .font_family(widgets::theme(app).mono_font_family)
      .text_size(px(12.5f))
      .child(summary);
}

toolkit::Div& footer(const GuardCard& card, bool remote, GuardCardActions& actions,
                     const toolkit::App& app) {
  if (card.state == GuardDenialState::AllowedOnce) {
    return toolkit::div().flex().flex_row().items_center().child(
        kit::badge(tr("Đã cho chạy một lần", "Allowed once"), Tone::Ok, false, app));
  }
  const bool requested = card.state == GuardDenialState::AllowRequested;
  return toolkit::div()
      .flex()
      .flex_row()
      .justify_end()
      .gap(px(8))
      .child(kit::Btn::create(card_id("guard-other-", card))
                 .size(kit::BtnSize::Medium)
                 .variant(kit::BtnVariant::Ghost)
                 .label(tr("Bỏ qua, bảo agent làm cách khác", "Skip, ask for another way"))
                 .on_click(std::move(actions.ask_another_way)))
      .child(kit::Btn::create(card_id("guard-allow-", card))
                 .size(kit::BtnSize::Medium)
                 .variant(kit::BtnVariant::Secondary)
                 .label(tr("Cho chạy một lần", "Let it run once"))
                 .tooltip(tr("Agent được biết bạn cho phép và thử lại một lần; lần thử vẫn qua bộ "
                             "tự duyệt",
                             "The agent learns you allowed it and retries once; the retry still "
                             "goes through the reviewer"))
                 .loading(requested)
                 .disabled(requested || remote)
                 .on_click(std::move(actions.allow_once)));
}

}  // namespace

toolkit::Div& render_guard_card(const GuardCard& card, bool remote, GuardCardActions actions,
                                const toolkit::App& app) {
  toolkit::Div& box = toolkit::div()
                          .id(toolkit::ElementId(card_id("guard-", card)))
                          .flex()
                          .flex_col()
                          .gap(px(8))
                          .padding(px(12))
                          .rounded(px(12))
                          .border(1)
                          .border_color(kit::tone_tint_color(Tone::Err, app))
                          .bg(kit::tone_color(Tone::Err, app).fade(0.05f))
                          .text_color(kit::palette_color(app, kit::entry::TEXT))
                          .child(header_row(card, std::move(actions.close), app));
  if (!card.denial.action_summary.empty()) box.child(command_box(card.denial.action_summary, app));
  if (card.denial.rationale) {
    box.child(toolkit::div()
                  .text_size(px(12.5f))
                  .text_color(kit::palette_color(app, kit::entry::TEXT_GREY))
                  .child(fmt::format("{}: {}", tr("Lý do", "Why"), *card.denial.rationale)));
  }
  box.child(footer(card, remote, actions, app));
  return box;
}

}  // namespace kestrov_ide::workspace::guard
