// The composer card's toolbar row and the hint line under the card. The row fits its
// chips to the width its meter measured in the previous frame.

#include <algorithm>
#include <string>

#include "app/kit/btn.h"
#include "app/kit/menu_triggers.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/kit/text_helpers.h"
#include "app/workspace/composer/action_buttons.h"
#include "app/workspace/composer/chip_texts.h"
#include "app/workspace/composer/context_gauge.h"
#include "app/workspace/composer/context_panel.h"
#include "app/workspace/composer/toolbar_items.h"
#include "app/workspace/composer/toolbar_meter.h"
#include "app/workspace/workspace.h"
#include "app/workspace/workspace_composer_chips.h"
#include "engine/protocol/models.h"
#include "kernel/bilingual.h"
#include "kernel/json_text.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "toolkit/window/window.h"
#include "widgets/overlay/popover.h"

namespace kestrov_ide::workspace {
namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;
using toolkit::px;

// From this density on the idle mic gives its room to the chips.
constexpr std::uint8_t MIC_HIDDEN = 3;

toolkit::ClickHandler on_workspace_click(toolkit::WeakEntity<Workspace> self,
                                         void (*act)(Workspace&, toolkit::Window&,
                                                     Workspace::Cx&)) {
  return [self, act](const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Workspace::Cx& cx) {
      act(ws, window, cx);
      cx.notify();
    });
  };
}

kit::Btn& round_button(std::string_view id, std::string_view icon, kit::BtnVariant variant,
                       std::string_view tooltip) {
  kit::Btn& button = kit::Btn::create(id)
                         .size(kit::BtnSize::Medium)
                         .variant(variant)
                         .icon(toolkit::svg(icon))
                         .tooltip(tooltip);
  button.rounded_full();
  return button;
}

composer::ComposerButtonFacts button_facts(const Workspace& ws, const ChatAreaValues& values) {
  return {.running = values.running,
          .has_content = values.has_content,
          .engine_ready = values.engine_ready,
          .stopped_turn = ws.current_turn_stopped()};
}

// The gauge's numbers for the current session.
struct GaugeNumbers {
  composer::GaugeTooltip tooltip;
  composer::TimelineTally tally;
};

GaugeNumbers gauge_numbers(Workspace& ws, const ChatAreaValues& values) {
  GaugeNumbers numbers;
  const SessionState* session =
      values.session_key ? ws.session_state(*values.session_key) : nullptr;
  std::optional<composer::TokenUsageSummary> usage;
  if (session) {
    usage = session->timeline.token_usage();
    numbers.tally = composer::tally_timeline(session->timeline);
  }
  std::optional<std::int64_t> model_window;
  if (const auto* model = ws.current_model(ws.engine_kind_)) model_window = model->context_window;
  const std::int64_t window =
      composer::context_window_for(ws.ui_state_.context_window_override, model_window, usage);
  const std::int64_t used = composer::used_context_tokens(usage, numbers.tally);
  numbers.tooltip = {.percent = composer::context_percent(used, window),
                     .used = used,
                     .window = window,
                     .usage = usage,
                     // The catalogue carries no prices yet: no cost is shown.
                     .cost = std::nullopt,
                     .compactions = numbers.tally.compactions};
  return numbers;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

toolkit::AnyElement context_gauge(Workspace& ws, const ChatAreaValues& values,
                                  toolkit::Window& window, Workspace::Cx& cx) {
  const bool record = values.session_key && ws.session_state(*values.session_key);
  if (!composer::context_gauge_shown(ws.engine_kind_, record, ws.current_session_.has_value(),
                                     ws.composer_remote_link()))
    return {};
  const GaugeNumbers numbers = gauge_numbers(ws, values);
  const int percent = numbers.tooltip.percent;
  const std::vector<std::string> lines = composer::context_gauge_tooltip(numbers.tooltip);
  kit::ContextTextTrigger trigger(
      "context-info-btn", composer::context_gauge_label(percent, ws.composer_density_.level == 0),
      join_lines(lines));
  trigger.danger(composer::context_warning(percent));
  const composer::TokenUsageSummary usage =
      numbers.tooltip.usage.value_or(composer::TokenUsageSummary{});
  const composer::ContextPanelFacts panel{
      .window = numbers.tooltip.window,
      .custom_window = ws.ui_state_.context_window_override.value_or(0) > 0,
      .used = numbers.tooltip.used,
      .percent = percent,
      .input = usage.input_tokens,
      .cached_input = usage.cached_input_tokens,
      .output = usage.output_tokens,
      .cumulative = usage.total_tokens,
      .compactions = numbers.tally.compactions,
      .messages = numbers.tally.messages,
      .commands = numbers.tally.commands,
      .file_updates = numbers.tally.file_updates,
      .cost = numbers.tooltip.cost,
  };
  return widgets::Popover("context-info-popover")
      .anchor(toolkit::Corner::BottomRight)
      .trigger(widgets::selectable_trigger(std::move(trigger)))
      .content([panel](toolkit::Window&, toolkit::App& app) -> toolkit::AnyElement {
        return composer::context_info_panel(panel, app);
      })
      .render(window, cx.app());
}

toolkit::AnyElement mic_button(Workspace& ws, Workspace::Cx& cx) {
  if (ws.composer_density_.level >= MIC_HIDDEN) return {};
  // Voice input comes with its own part.
  return round_button(
             "composer-mic", "icons/mic.svg", kit::BtnVariant::Ghost,
             tr("Nhập bằng giọng nói (STT thiết bị mặc định)", "Voice input (device STT default)"))
      .on_click(on_workspace_click(cx.weak_entity(),
                                   [](Workspace& ws, toolkit::Window&, Workspace::Cx& cx) {
                                     ws.show_not_available_yet(cx);
                                   }));
}

// Stop while a turn runs, then at most one of Add to queue, Send and Continue.
void add_action_buttons(toolkit::Div& group, const composer::ComposerButtonFacts& facts,
                        Workspace::Cx& cx) {
  auto self = cx.weak_entity();
  if (facts.running) {
    group.child(round_button("stop", "icons/square.svg", kit::BtnVariant::Danger,
                             composer::stop_button_tooltip())
                    .on_click(on_workspace_click(
                        self, [](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
                          ws.stop_current_turn(window, cx);
                        })));
  }
  const composer::ComposerButton button = composer::composer_button(facts);
  const std::string_view tooltip = composer::composer_button_tooltip(button);
  auto submit = [](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
    ws.submit_composer(window, cx);
  };
  switch (button) {
    case composer::ComposerButton::None:
      break;
    case composer::ComposerButton::Queue:
    case composer::ComposerButton::Send:
      group.child(round_button("send", "icons/arrow-up.svg", kit::BtnVariant::Primary, tooltip)
                      .on_click(on_workspace_click(self, submit)));
      break;
    case composer::ComposerButton::SendDisabled:
      group.child(round_button("send", "icons/arrow-up.svg", kit::BtnVariant::Primary, tooltip)
                      .disabled(true));
      break;
    case composer::ComposerButton::Continue:
      group.child(
          round_button("resume-stopped", "icons/play.svg", kit::BtnVariant::Primary, tooltip)
              .on_click(on_workspace_click(
                  self, [](Workspace& ws, toolkit::Window& window, Workspace::Cx& cx) {
                    ws.continue_stopped_turn(window, cx);
                  })));
      break;
  }
}

// What the fit counts of this frame's toolbar.
composer::ToolbarFacts toolbar_facts(Workspace& ws, const ChatAreaValues& values) {
  const auto& accounts = ws.ui_state_.accounts;
  composer::ToolbarFacts facts{
      .kind = ws.engine_kind_,
      .remote_link = ws.composer_remote_link(),
      .has_current_session = ws.current_session_.has_value(),
      .session_has_messages = ws.session_has_messages(),
      .account_count = accounts.size(),
      .mode = ws.session_mode_,
      .git_repository = ws.repo_root_.has_value(),
      .place = ws.new_session_place_,
      .both_cores = ws.both_cores_,
      .model_label = composer_chips::model_label(ws, values),
      .effort_label = composer_chips::effort_chip_label(ws),
      .action_buttons = composer::composer_action_button_count(button_facts(ws, values)),
  };
  auto active =
      std::ranges::find_if(accounts, [&](const auto& a) { return a.id == ws.ui_state_.account; });
  if (active != accounts.end())
    facts.account_label =
        composer::account_label(accounts, static_cast<std::size_t>(active - accounts.begin()));
  if (ws.current_folder_)
    facts.folder_name = composer::folder_display_name(*ws.current_folder_, kit::home_dir_env());
  const bool record = values.session_key && ws.session_state(*values.session_key);
  facts.gauge_shown = composer::context_gauge_shown(
      ws.engine_kind_, record, ws.current_session_.has_value(), ws.composer_remote_link());
  return facts;
}

}  // namespace

toolkit::AnyElement Workspace::render_composer_toolbar(const ChatAreaValues& values,
                                                       toolkit::Window& window, Cx& cx) {
  sync_worktree_inputs(cx);
  composer::ComposerToolbarFit fit = composer::composer_toolbar_fit(toolbar_facts(*this, values));
  composer_density_ = composer::fit_composer_toolbar(fit, *toolbar_width_);

  const bool chat = engine_kind_ == EngineKind::Chat;
  toolkit::Div& chips = toolkit::div()
                            .id("composer-chips")
                            .flex()
                            .flex_row()
                            .items_center()
                            .gap(px(2))
                            .flex_1()
                            .min_w(px(0))
                            .overflow_x_hidden();
  chips.child(composer_chips::attach_button(*this, window, cx))
      .child(composer_chips::account_chip(*this, window, cx))
      .child(composer_chips::agent_mode_chip(*this, window, cx));
  if (!chat) {
    chips.child(composer_chips::model_chip(*this, values, window, cx))
        .child(composer_chips::effort_chip(*this, window, cx));
  }
  chips.child(composer_chips::chat_tools(*this, window, cx))
      .child(composer_chips::new_session_group(*this, window, cx));
  if (chat) {
    chips.child(composer_chips::model_chip(*this, values, window, cx))
        .child(composer_chips::effort_chip(*this, window, cx));
  }

  toolkit::Div& right = toolkit::div().flex().flex_row().items_center().gap(px(4)).flex_none();
  right.child(context_gauge(*this, values, window, cx)).child(mic_button(*this, cx));
  add_action_buttons(right, button_facts(*this, values), cx);

  return toolkit::div()
      .id("composer-toolbar")
      .relative()
      .flex()
      .flex_row()
      .items_center()
      .gap(px(6))
      .child(composer::composer_toolbar_meter(std::move(fit), composer_density_, toolbar_width_,
                                              cx.entity_id()))
      .child(chips)
      .child(right);
}

toolkit::AnyElement Workspace::render_composer_hint(const ChatAreaValues& values, toolkit::Window&,
                                                    Cx& cx) {
  const auto& waiting = session_runs_.waiting();
  const bool waits =
      values.session_key && std::ranges::find(waiting, *values.session_key) != waiting.end();
  const auto hint = composer::composer_hint(
      {.waiting = waits, .running = values.running, .has_messages = session_has_messages()});
  if (!hint) return {};
  return toolkit::div()
      .id("composer-hint")
      .text_size(px(12.5f))
      .text_color(kit::palette_color(cx.app(), kit::entry::MUTED_TEXT))
      .child(composer::composer_hint_text(*hint));
}

}  // namespace kestrov_ide::workspace
