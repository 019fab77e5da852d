// A request that waits for the user: the approval card with the facts to decide on and one
// button per answer the agent offers, or a set of questions; once answered, a badge.
#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/kit/chips.h"
#include "app/workspace/entries/approval_lines.h"
#include "app/workspace/entries/decision_labels.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/steps/approval_titles.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "widgets/icons/icon.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using kestrov_ide_engine::api::ApprovalPayload;
using kestrov_ide_engine::api::ApprovalRequest;
using kestrov_ide_engine::api::EngineKind;
using kestrov_ide_engine::protocol::ApprovalDecision;
using kestrov_kernel::tr;
using toolkit::px;
using State = conversation::ApprovalState;

struct CardColors {
  toolkit::Hsla surface;
  toolkit::Hsla border;
  toolkit::Hsla muted;
};

CardColors card_colors(const toolkit::App& app) {
  const bool dark = widgets::is_dark(app);
  return CardColors{.surface = toolkit::rgb(dark ? 0x17181B : 0xFFFFFF),
                    .border = toolkit::rgb(dark ? 0x30323A : 0xE4E4E7),
                    .muted = entry_muted_color(app)};
}

bool is_pending(const State& state) {
  return std::holds_alternative<State::Pending>(state.value);
}

// The rule an "always" answer sets, whole: the tooltip of its shortened label.
std::optional<std::string> rule_text(const ApprovalDecision& decision) {
  if (const auto* prefix = decision.get_if<ApprovalDecision::AcceptWithExecpolicyAmendment>()) {
    std::string words;
    for (const std::string& word : prefix->prefix) {
      if (!words.empty()) words += ' ';
      words += word;
    }
    return words;
  }
  if (const auto* rule = decision.get_if<ApprovalDecision::ApplyNetworkPolicyAmendment>())
    return rule->host;
  return std::nullopt;
}

toolkit::AnyElement answer_button(const ApprovalRequest& request, std::size_t index, bool primary,
                                  bool danger, bool decline_offered, const EntryContext& ctx) {
  const ApprovalDecision& decision = request.options[index];
  std::string label = approval_decision_label(decision, decline_offered);
  if (primary) label += " \u23CE";
  kit::Btn& button =
      kit::Btn::create(fmt::format("approval-{}-{}", request.request_id.to_string(), index))
          .label(label)
          .size(kit::BtnSize::Medium)
          .variant(danger    ? kit::BtnVariant::Danger
                   : primary ? kit::BtnVariant::Primary
                             : kit::BtnVariant::Secondary)
          .on_click([answer = ctx.actions.answer_approval, request, decision](
                        const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
            if (answer) answer(request, decision, app);
          });
  if (std::optional<std::string> rule = rule_text(decision)) button.tooltip(*rule);
  return button;
}

// One button per offered answer, in the offered order; a Cancel beside a plain refusal
// stops the session, so it stands apart at the right end.
toolkit::Div& answer_buttons(const ApprovalRequest& request, const EntryContext& ctx) {
  const bool decline_offered = offers_decline(request.options);
  const std::optional<std::size_t> primary = default_answer(request.options);
  toolkit::Div& row = toolkit::div().flex().flex_row().flex_wrap().items_center().gap(px(8));
  std::optional<std::size_t> apart;
  for (std::size_t i = 0; i < request.options.size(); ++i) {
    if (decline_offered && request.options[i].is<ApprovalDecision::Cancel>() && !apart) {
      apart = i;
      continue;
    }
    row.child(answer_button(request, i, primary == i, false, decline_offered, ctx));
  }
  if (apart)
    row.child(toolkit::div().flex_1())
        .child(answer_button(request, *apart, false, true, decline_offered, ctx));
  return row;
}

toolkit::AnyElement state_badge(const State& state, const toolkit::App& app) {
  if (const auto* answered = std::get_if<State::Answered>(&state.value)) {
    if (decision_allows(answered->decision))
      return toolkit::div().flex().flex_row().child(
          kit::badge(tr("Đã cho phép", "Allowed"), kit::Tone::Ok, false, app));
    return toolkit::div().flex().flex_row().child(
        kit::badge(tr("Đã từ chối", "Denied"), kit::Tone::Neutral, false, app));
  }
  return toolkit::div().flex().flex_row().child(
      kit::badge(tr("Không còn chờ duyệt", "No longer waiting"), kit::Tone::Neutral, false, app));
}

toolkit::Div& card_frame(bool pending, const toolkit::App& app) {
  const CardColors colors = card_colors(app);
  toolkit::Div& card =
      toolkit::div().flex().flex_col().gap(px(10)).padding(px(15)).rounded(px(12)).border(1);
  if (!pending) return card.bg(colors.surface).border_color(colors.border);
  const toolkit::Hsla warn = kit::tone_color(kit::Tone::Warn, app);
  toolkit::Hsla tint = warn;
  tint.a *= 0.065f;
  PulseStyle pulse = pending_pulse_style(warn);
  card.bg(tint).border_color(pulse.border);
  for (const toolkit::BoxShadow& shadow : pulse.shadows) card.shadow(shadow);
  return card;
}

toolkit::Div& heading_row(std::string heading, bool pending, const toolkit::App& app) {
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(8))
      .child(
          toolkit::div()
              .flex_none()
              .size(px(17))
              .text_color(pending ? kit::tone_color(kit::Tone::Warn, app) : card_colors(app).muted)
              .child(widgets::svg_icon("triangle-alert")))
      .child(toolkit::div().text_size(px(15)).font_weight(600).child(std::move(heading)));
}

toolkit::Div& code_box(std::string code, const toolkit::App& app) {
  const CardColors colors = card_colors(app);
  return toolkit::div()
      .padding_x(px(12))
      .padding_y(px(9))
      .rounded(px(8))
      .border(1)
      .bg(colors.surface)
      .border_color(colors.border)
      .text_size(px(13))
      .font_family("Geist Mono")
      .child(std::move(code));
}

toolkit::Div& plain_line(std::string text) {
  return toolkit::div().text_size(px(13.5f)).child(std::move(text));
}

toolkit::AnyElement footer(const EntryBody::Approval& approval, const EntryContext& ctx) {
  if (is_pending(approval.state)) return answer_buttons(approval.request, ctx);
  return state_badge(approval.state, ctx.app);
}

// A question set: its questions and the offered answers, so that the turn can go on
// until the question cards can take the answers themselves.
toolkit::AnyElement question_set(const EntryBody::Approval& approval,
                                 const ApprovalPayload::Questions& questions,
                                 const EntryContext& ctx) {
  const bool pending = is_pending(approval.state);
  toolkit::Div& card =
      card_frame(pending, ctx.app)
          .child(
              heading_row(std::string(tr("Agent đang hỏi bạn", "The agent has questions for you")),
                          pending, ctx.app));
  const toolkit::Hsla muted = card_colors(ctx.app).muted;
  for (const auto& question : questions.questions) {
    toolkit::Div& block = toolkit::div().flex().flex_col().gap(px(4));
    if (!question.header.empty())
      block.child(toolkit::div().text_size(px(12.5f)).text_color(muted).child(question.header));
    block.child(toolkit::div().text_size(px(14)).font_weight(500).child(question.question));
    for (const auto& option : question.options) {
      std::string line = "· " + option.label;
      if (!option.description.empty()) line += " — " + option.description;
      block.child(toolkit::div().text_size(px(13)).text_color(muted).child(std::move(line)));
    }
    card.child(block);
  }
  return card.child(footer(approval, ctx));
}

}  // namespace

toolkit::AnyElement render_approval_entry(const TimelineEntry&, const EntryBody::Approval& approval,
                                          const EntryContext& ctx, toolkit::Window&) {
  const ApprovalRequest& request = approval.request;
  if (const auto* questions = request.payload.get_if<ApprovalPayload::Questions>())
    return question_set(approval, *questions, ctx);

  const bool pending = is_pending(approval.state);
  ApprovalFacts facts = approval_facts(request, ctx.project_folder);
  if (pending && ctx.engine_kind == EngineKind::Core)
    facts.details.push_back(approval_mode_line(facts.network, ctx.session_mode));

  toolkit::Div& card =
      card_frame(pending, ctx.app)
          .child(heading_row(steps::approval_title(request.payload), pending, ctx.app));
  if (facts.code) card.child(code_box(std::move(*facts.code), ctx.app));
  for (std::string& line : facts.details) card.child(plain_line(std::move(line)));
  return card.child(footer(approval, ctx));
}

}  // namespace kestrov_ide::workspace::entries
