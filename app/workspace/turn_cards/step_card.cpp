// The step card of a run of work entries of a core turn: a header that counts the steps,
// then one row per step, each opening in place onto the entries behind it.
#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "app/kit/btn.h"
#include "app/kit/busy.h"
#include "app/kit/cards.h"
#include "app/kit/chips.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/tone.h"
#include "app/workspace/entries/decision_labels.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/output_text/output_text.h"
#include "app/workspace/steps/approval_titles.h"
#include "app/workspace/steps/command_run.h"
#include "app/workspace/steps/step_groups.h"
#include "app/workspace/steps/step_text.h"
#include "app/workspace/steps/test_runs.h"
#include "app/workspace/turn_cards/card_entries.h"
#include "app/workspace/turn_cards/step_card_texts.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "kernel/bilingual.h"
#include "kernel/overloaded.h"
#include "kernel/text.h"
#include "toolkit/element/leaf_elements.h"
#include "toolkit/element/style.h"
#include "toolkit/window/window.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::turn_cards {

namespace {

using kestrov_kernel::tr;
using toolkit::px;
using Item = kestrov_ide_engine::timeline::TimelineItem;
using kestrov_ide_engine::timeline::ItemStatus;
using Summary = steps::StepSummary;

constexpr std::size_t ACCENT = 17;
// The text on a solid fill of the success, warning and danger tones.
constexpr std::size_t ON_OK = 25;
constexpr std::size_t ON_WARN = 27;
constexpr std::size_t ON_ERR = 29;
// Output lines an opened command shows, from its end.
constexpr std::size_t OUTPUT_TAIL_LINES = 12;

// A card's row while it runs keeps the header's spinner turning.
bool step_running(const Summary& summary) {
  return std::visit(
      kestrov_kernel::overloaded{
          [](const Summary::Command& step) { return step.running; },
          [](const Summary::Tool& step) { return step.running; },
          [](const Summary::Test& step) { return step.outcome == steps::TestOutcome::Running; },
          [](const Summary::Search&) { return false; },
          [](const Summary::Read&) { return false; },
          [](const Summary::List&) { return false; },
          [](const Summary::Edit&) { return false; },
          [](const Summary::Running&) { return false; },
      },
      summary.value);
}

bool is_edit(const Summary& summary) {
  return std::holds_alternative<Summary::Edit>(summary.value);
}

// A status pill filled with the tone's colour.
toolkit::Div& solid_badge(std::string_view label, kit::Tone tone, const toolkit::App& app) {
  const std::size_t on = tone == kit::Tone::Ok ? ON_OK : tone == kit::Tone::Warn ? ON_WARN : ON_ERR;
  const toolkit::Hsla fill = kit::tone_color(tone, app);
  return kit::badge(label, tone, false, app)
      .bg(fill)
      .border_color(fill)
      .text_color(kit::palette_color(app, on));
}

toolkit::AnyElement icon(std::string_view path, const toolkit::Hsla color) {
  return toolkit::svg(path).flex_none().size(px(15)).text_color(color);
}

toolkit::AnyElement step_icon(const Summary& summary, const toolkit::App& app) {
  const toolkit::Hsla muted = kit::palette_color(app, kit::entry::MUTED_TEXT);
  const toolkit::Hsla accent = kit::palette_color(app, ACCENT);
  const toolkit::Hsla danger = kit::tone_color(kit::Tone::Err, app);
  return std::visit(kestrov_kernel::overloaded{
                        [&](const Summary::Search&) { return icon("icons/search.svg", muted); },
                        [&](const Summary::Read&) { return icon("icons/book-open.svg", muted); },
                        [&](const Summary::List&) { return icon("icons/folder.svg", muted); },
                        [&](const Summary::Edit&) { return icon("icons/pencil.svg", muted); },
                        [&](const Summary::Test& step) -> toolkit::AnyElement {
                          if (step.outcome == steps::TestOutcome::Running) {
                            return kit::working_spinner(accent, 14);
                          }
                          return icon("icons/play.svg", muted);
                        },
                        [&](const Summary::Running&) {
                          return icon("icons/clock-3.svg", kit::tone_color(kit::Tone::Warn, app));
                        },
                        [&](const Summary::Command& step) -> toolkit::AnyElement {
                          if (step.running) return kit::working_spinner(accent, 14);
                          if (step.ok) return icon("icons/square-terminal.svg", muted);
                          return icon("icons/circle-x.svg", danger);
                        },
                        [&](const Summary::Tool& step) -> toolkit::AnyElement {
                          if (step.running) return kit::working_spinner(accent, 14);
                          if (step.failed) return icon("icons/circle-x.svg", danger);
                          return icon("icons/blocks.svg", muted);
                        },
                    },
                    summary.value);
}

toolkit::Div& word(std::string_view text) {
  return toolkit::div().flex_none().whitespace_nowrap().child(text);
}

// The row's words: a verb and the chips of what it worked on.
toolkit::Div& step_label(const Summary& summary, const toolkit::App& app) {
  toolkit::Div& label =
      toolkit::div().flex().flex_row().items_center().gap(px(6)).flex_1().min_w(px(0));
  const auto chip = [&](std::string text) -> toolkit::Div& {
    return entries::code_chip(std::move(text), app).min_w(px(0)).truncate();
  };
  std::visit(
      kestrov_kernel::overloaded{
          [&](const Summary::Search& step) {
            label.child(word(tr("Tìm", "Search")))
                .child(chip(step.query ? *step.query : steps::truncate_chars(step.text, 36)));
            if (step.path) label.child(word(tr("trong", "in"))).child(chip(*step.path));
          },
          [&](const Summary::Read& step) {
            label.child(
                toolkit::div().min_w(px(0)).truncate().child(step_files_label(step.names, false)));
          },
          [&](const Summary::List& step) {
            label.child(word(tr("Xem thư mục", "List files in")))
                .child(chip(step.path ? *step.path : steps::truncate_chars(step.text, 40)));
          },
          [&](const Summary::Edit& step) {
            label.child(
                toolkit::div().min_w(px(0)).truncate().child(step_files_label(step.names, true)));
          },
          [&](const Summary::Test& step) {
            label.child(word(tr("Chạy test", "Run tests"))).child(chip(step.text));
          },
          [&](const Summary::Running& step) {
            label.child(toolkit::div().min_w(px(0)).max_w(px(500)).truncate().child(step.title));
          },
          [&](const Summary::Command& step) {
            label.child(word(tr("Chạy lệnh", "Run"))).child(chip(step.text));
          },
          [&](const Summary::Tool& step) {
            label.child(toolkit::div().min_w(px(0)).truncate().child(step.name));
          },
      },
      summary.value);
  return label;
}

toolkit::AnyElement chevron(bool expandable, bool expanded, const toolkit::App& app) {
  if (!expandable) return {};
  return toolkit::svg(expanded ? "icons/chevron-down.svg" : "icons/chevron-right.svg")
      .flex_none()
      .size(px(14))
      .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT));
}

toolkit::AnyElement passed_pill(const Summary::Test& step, const toolkit::App& app) {
  const toolkit::Hsla ok = kit::tone_color(kit::Tone::Ok, app);
  return toolkit::div()
      .flex()
      .flex_row()
      .items_center()
      .flex_none()
      .gap(px(4))
      .h(px(22))
      .padding_x(px(8))
      .max_w(px(600))
      .rounded_full()
      .bg(kit::tone_soft_color(kit::Tone::Ok, app))
      .text_size(px(12.5f))
      .font_weight(500)
      .text_color(ok)
      .child(toolkit::svg("icons/check.svg").flex_none().size(px(12)).text_color(ok))
      .child(toolkit::div().truncate().child(steps::test_passed_label(step.count, step.of)));
}

// What the row shows at its right end: a count, a badge, or the chevron of a row that opens.
toolkit::AnyElement step_detail(const Summary& summary, bool expandable, bool expanded,
                                const toolkit::App& app) {
  return std::visit(
      kestrov_kernel::overloaded{
          [&](const Summary::Search& step) -> toolkit::AnyElement {
            if (!step.matches) return chevron(expandable, expanded, app);
            return toolkit::div()
                .flex_none()
                .text_size(px(12.5f))
                .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                .child(step_matches_text(*step.matches));
          },
          [&](const Summary::Edit& step) -> toolkit::AnyElement {
            return toolkit::div()
                .flex()
                .flex_row()
                .flex_none()
                .gap(px(6))
                .text_size(px(12.5f))
                .font_weight(500)
                .child(toolkit::div()
                           .text_color(kit::tone_color(kit::Tone::Ok, app))
                           .child(fmt::format("+{}", step.added)))
                .child(toolkit::div()
                           .text_color(kit::tone_color(kit::Tone::Err, app))
                           .child(fmt::format("\u2212{}", step.removed)));
          },
          [&](const Summary::Test& step) -> toolkit::AnyElement {
            switch (step.outcome) {
              case steps::TestOutcome::Running:
                return kit::badge(tr("Đang chạy", "Running"), kit::Tone::Brand, false, app);
              case steps::TestOutcome::Passed:
                return passed_pill(step, app);
              default:
                return solid_badge(steps::test_failed_label(step.count), kit::Tone::Err, app);
            }
          },
          [&](const Summary::Running&) -> toolkit::AnyElement {
            return solid_badge(tr("Chờ bạn", "Waiting"), kit::Tone::Warn, app);
          },
          [&](const Summary::Command& step) -> toolkit::AnyElement {
            if (step.ok) return chevron(expandable, expanded, app);
            return solid_badge(
                step.exit_code
                    ? fmt::format(fmt::runtime(tr("mã thoát {}", "exit code {}")), *step.exit_code)
                    : std::string(tr("Lỗi", "Failed")),
                kit::Tone::Err, app);
          },
          [&](const Summary::Tool& step) -> toolkit::AnyElement {
            if (step.failed) return solid_badge(tr("Lỗi", "Failed"), kit::Tone::Err, app);
            return chevron(expandable, expanded, app);
          },
          [&](const Summary::Read&) { return chevron(expandable, expanded, app); },
          [&](const Summary::List&) { return chevron(expandable, expanded, app); },
      },
      summary.value);
}

// Whether an opened command's output reads as a failure: a failed status, or an exit code
// that is neither 0 nor one the command is known to end with when all went well.
bool command_failed(const Item::Command& command) {
  if (command.status == ItemStatus::Declined) return false;
  if (command.status == ItemStatus::Failed) return true;
  return command.exit_code &&
         steps::command_run_failed(command.command, command.output, command.exit_code);
}

toolkit::AnyElement opened_command(const Item::Command& command, const toolkit::App& app) {
  const widgets::ThemeColors& colors = widgets::theme(app).colors;
  toolkit::Div& block = toolkit::div().flex().flex_col().gap(px(6)).child(
      toolkit::div()
          .font_family("Geist Mono")
          .text_size(px(12.5f))
          .child(fmt::format("$ {}", steps::step_command_text(command.command))));
  const std::string tail = output_text::tail_output_lines(command.output, OUTPUT_TAIL_LINES);
  if (!tail.empty()) {
    block.child(toolkit::div()
                    .font_family("Geist Mono")
                    .text_size(px(12))
                    .padding_x(px(8))
                    .padding_y(px(6))
                    .border(1)
                    .border_color(kit::palette_color(app, kit::entry::DIVIDER))
                    .rounded(px(6))
                    .text_color(command_failed(command) ? colors.danger_text : colors.text)
                    .child(tail));
  }
  return block;
}

// The entries behind an opened row: commands as their line and last output lines, every
// other entry as the timeline draws it.
toolkit::AnyElement opened_entries(const steps::StepGroup& row,
                                   std::span<const entries::TimelineEntry* const> group,
                                   const EntryContext& ctx, toolkit::Window& window) {
  toolkit::Div& block =
      toolkit::div().flex().flex_col().gap(px(8)).padding_x(px(12)).padding_y(px(8)).bg(
          kit::palette_color(ctx.app, kit::entry::SOFT_GREY, 0.5f));
  for (std::size_t position : row.indices) {
    if (position >= group.size()) continue;
    const entries::TimelineEntry& entry = *group[position];
    const Item* item = entry.body.get_if<Item>();
    if (const auto* command = item ? item->get_if<Item::Command>() : nullptr) {
      block.child(opened_command(*command, ctx.app));
    } else {
      block.child(entries::render_timeline_entry(entry, entries::Delivery::None, ctx, window));
    }
  }
  return block;
}

// The answers a waiting request offers, beside its row; the approval entry of the same
// request keeps the full card.
toolkit::AnyElement pending_buttons(const kestrov_ide_engine::api::ApprovalRequest& request,
                                    std::string_view card_key, const EntryContext& ctx) {
  namespace protocol = kestrov_ide_engine::protocol;
  const bool decline_offered =
      std::ranges::any_of(request.options, [](const protocol::ApprovalDecision& option) {
        return std::holds_alternative<protocol::ApprovalDecision::Decline>(option.value);
      });
  toolkit::Div& buttons = toolkit::div().flex().flex_row().flex_wrap().gap(px(6));
  for (std::size_t i = 0; i < request.options.size(); ++i) {
    const protocol::ApprovalDecision& option = request.options[i];
    buttons.child(
        kit::Btn::create(fmt::format("step-approval-{}", card_key), i)
            .size(kit::BtnSize::Small)
            .variant(kit::BtnVariant::Secondary)
            .label(entries::approval_decision_label(option, decline_offered))
            .on_click([answer = ctx.actions.answer_approval, request, option](
                          const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
              window.stop_propagation();
              if (answer) answer(request, option, app);
            }));
  }
  return buttons;
}

// What a request other than a command approval asks: its first question, or its title.
std::string waiting_request_title(const kestrov_ide_engine::api::ApprovalRequest& request) {
  if (const auto* questions = request.payload.get_if<kestrov_ide_engine::api::QuestionsPayload>()) {
    for (const auto& question : questions->questions) {
      if (!kestrov_kernel::trim_unicode(question.question).empty()) return question.question;
    }
    return std::string(tr("Agent đang hỏi bạn", "The agent has questions for you"));
  }
  return steps::approval_title(request.payload);
}

}  // namespace

toolkit::AnyElement render_step_card(std::span<const std::size_t> indices,
                                     std::string_view first_key,
                                     const kestrov_ide_engine::api::ApprovalRequest* pending,
                                     const EntryContext& ctx, toolkit::Window& window) {
  const std::vector<const entries::TimelineEntry*> group = card_entries(ctx.timeline, indices);
  // Only a command approval names the command the card shows as waiting.
  const auto* command_request =
      pending ? pending->payload.get_if<kestrov_ide_engine::api::CommandApprovalPayload>()
              : nullptr;
  std::optional<std::string_view> pending_command;
  if (command_request && command_request->command) pending_command = *command_request->command;

  std::vector<steps::StepGroup> rows = steps::build_step_groups(group, pending_command);
  // Any other request waits on a row of its own, which carries its answers.
  if (pending && !pending_command) {
    rows.push_back(steps::StepGroup{
        .summary = Summary::Running{.title = waiting_request_title(*pending)}, .indices = {}});
  }
  if (rows.empty()) return {};
  const toolkit::App& app = ctx.app;
  const bool running = std::ranges::any_of(
      rows, [](const steps::StepGroup& row) { return step_running(row.summary); });

  toolkit::Div& header = toolkit::div()
                             .id(toolkit::ElementId(fmt::format("step-head-{}", first_key)))
                             .flex()
                             .flex_row()
                             .items_center()
                             .gap(px(8))
                             .padding_x(px(12))
                             .padding_y(px(8))
                             .font_weight(500);
  if (running) header.child(kit::working_spinner(kit::palette_color(app, ACCENT), 12));
  header.child(toolkit::div().child(step_card_title(rows.size(), running)));

  toolkit::Div& card = kit::card(app).flex().flex_col().w_full().text_size(px(13)).child(header);
  const toolkit::Hsla divider = kit::palette_color(app, kit::entry::DIVIDER);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const steps::StepGroup& row = rows[i];
    const bool edits = is_edit(row.summary);
    const bool expandable = !edits && !row.indices.empty();
    const std::string key = fmt::format("step-{}-{}", first_key, i);
    const bool expanded = expandable && ctx.is_expanded(key);

    toolkit::Div& line = toolkit::div()
                             .id(toolkit::ElementId(fmt::format("step-row-{}-{}", first_key, i)))
                             .flex()
                             .flex_row()
                             .items_center()
                             .gap(px(8))
                             .padding_x(px(12))
                             .min_h(px(34))
                             .child(toolkit::div()
                                        .flex()
                                        .flex_none()
                                        .items_center()
                                        .justify_center()
                                        .size(px(16))
                                        .child(step_icon(row.summary, app)))
                             .child(step_label(row.summary, app))
                             .child(step_detail(row.summary, expandable, expanded, app));
    if (i > 0) line.border_top(1).border_color(divider);
    if (pending && std::holds_alternative<Summary::Running>(row.summary.value)) {
      line.child(pending_buttons(*pending, first_key, ctx));
    }
    if (edits || expandable) {
      line.cursor_pointer().hover([hover = kit::palette_color(app, kit::entry::SOFT_GREY)](
                                      toolkit::StyleRefinement& style) { style.bg(hover); });
    }
    if (edits) {
      line.on_click([show = ctx.actions.show_changes_tab](
                        const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
        if (show) show(window, app);
      });
    } else if (expandable) {
      line.on_click([toggle = ctx.actions.toggle_expanded, key](
                        const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
        if (toggle) toggle(key, app);
      });
    }
    card.child(line);
    if (expanded) card.child(opened_entries(row, group, ctx, window));
  }
  return card;
}

}  // namespace kestrov_ide::workspace::turn_cards
