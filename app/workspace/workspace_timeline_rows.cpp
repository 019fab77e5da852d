#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/kit/btn.h"
#include "app/workspace/entries/engine_signature.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/timeline_list/list_helpers.h"
#include "app/workspace/timeline_list/row_render_state.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "app/workspace/workspace.h"
#include "engine/protocol/models.h"
#include "kernel/bilingual.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/theme/theme.h"

// One row of the timeline list: the reading column around it, and the renderer that owns
// the row's kind.
namespace kestrov_ide::workspace {

namespace {

// Where the core's sign-in stands, as the error rows of entries tell it.
entries::SignInStage entry_sign_in_stage(const sign_in::GatewaySignIn& sign_in) {
  if (std::holds_alternative<sign_in::GatewaySignIn::Required>(sign_in.value))
    return entries::SignInStage::SignedOut;
  if (std::holds_alternative<sign_in::GatewaySignIn::InProgress>(sign_in.value))
    return entries::SignInStage::SigningIn;
  return entries::SignInStage::Other;
}

using kestrov_ide_engine::api::ApprovalPayload;
using kestrov_ide_engine::conversation::ApprovalState;
using kestrov_ide_engine::conversation::EntryBody;
using kestrov_ide_engine::conversation::Timeline;
using timeline_list::RowKind;
using toolkit::px;

// Space above the first row and below the last, and between rows.
constexpr float LIST_EDGE_PADDING = 12;
constexpr float ROW_GAP = 7;
constexpr float COLUMN_SIDE_PADDING = 24;
constexpr float WELCOME_TOP_PADDING = 48;

// The indices of `indices` that lie inside the timeline.
std::vector<std::size_t> in_range(const std::vector<std::size_t>& indices,
                                  const Timeline& timeline) {
  std::vector<std::size_t> kept;
  for (std::size_t index : indices)
    if (index < timeline.entries().size()) kept.push_back(index);
  return kept;
}

// The questions the step card shows with its run, while they still wait for the user.
const kestrov_ide_engine::api::ApprovalRequest* waiting_request(const Timeline& timeline,
                                                                std::size_t index) {
  if (index >= timeline.entries().size()) return nullptr;
  const auto* approval = timeline.entries()[index].body.get_if<EntryBody::Approval>();
  if (!approval || !std::holds_alternative<ApprovalState::Pending>(approval->state.value))
    return nullptr;
  return &approval->request;
}

}  // namespace

toolkit::AnyElement Workspace::timeline_row_frame(const timeline_list::RowRenderState& state,
                                                  std::size_t row, toolkit::Window& window,
                                                  Cx& cx) {
  // The composer has no parked state of another session yet: every row draws directly.
  toolkit::Div& frame =
      toolkit::div().w_full().padding_top(px(row == 0 ? LIST_EDGE_PADDING : ROW_GAP));
  if (row + 1 == state.rows.size()) frame.padding_bottom(px(LIST_EDGE_PADDING));
  return frame.child(toolkit::div()
                         .w_full()
                         .max_w(px(timeline_list::reading_column_width(ui_state_.reading_size)))
                         .margin_x_auto()
                         .padding_x(px(COLUMN_SIDE_PADDING))
                         .child(render_timeline_row(state, row, window, cx)));
}

toolkit::AnyElement Workspace::render_timeline_row(const timeline_list::RowRenderState& state,
                                                   std::size_t row, toolkit::Window& window,
                                                   Cx& cx) {
  if (row >= state.rows.size()) return {};
  const timeline_list::TimelineRow& shown = state.rows[row];
  switch (shown.kind) {
    case RowKind::Earlier:
      return toolkit::div().flex().justify_center().child(
          kit::Btn::create("timeline-earlier", shown.hidden)
              .variant(kit::BtnVariant::Ghost)
              .size(kit::BtnSize::Small)
              .label(fmt::format(
                  fmt::runtime(kestrov_kernel::tr("Xem {} mục trước", "Show {} earlier entries")),
                  shown.shown))
              .on_click(
                  cx.listener([key = state.session_key](Workspace& ws, const toolkit::ClickEvent&,
                                                        toolkit::Window&, Cx& cx) {
                    if (!key) return;
                    ws.timeline_windows_[*key] =
                        ws.timeline_window(*key) + timeline_list::TIMELINE_WINDOW_STEP;
                    cx.notify();
                  })));
    case RowKind::Opening:
      // The working indicator comes with the status line; its label shows meanwhile.
      return toolkit::div()
          .text_size(px(13))
          .text_color(widgets::theme(cx.app()).colors.muted_text)
          .child(
              std::string(kestrov_kernel::tr("Đang mở cuộc trò chuyện…", "Opening conversation…")));
    case RowKind::Welcome:
      return toolkit::div()
          .padding_top(px(WELCOME_TOP_PADDING))
          .child(render_session_start_view(window, cx));
    default:
      break;
  }

  if (!state.session_key) return {};
  const auto found = sessions_.find(*state.session_key);
  if (found == sessions_.end()) return {};
  const SessionState& session = found->second;
  const Timeline& timeline = session.timeline;
  const auto& entries = timeline.entries();

  // A part opened or closed changes the row's height under the same key: measure it again.
  entries::EntryActions actions = state.actions;
  actions.toggle_expanded = [self = cx.weak_entity(), toggle = state.actions.toggle_expanded,
                             key = state.keys[row]](const std::string& part, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx&) {
      const auto& keys = ws.timeline_list_state_.keys();
      if (const auto at = std::ranges::find(keys, key); at != keys.end()) {
        const auto index = static_cast<std::size_t>(at - keys.begin());
        ws.timeline_list_.remeasure_range(index, index + 1);
      }
    });
    if (toggle) toggle(part, app);
  };
  const std::string project_folder = current_folder_ ? current_folder_->string() : std::string();
  const auto notes = turn_notes_.find(*state.session_key);
  const entries::EntryContext ctx{
      .app = cx.app(),
      .timeline = timeline,
      .session_key = *state.session_key,
      .chat_ai = state.chat_ai,
      .running = timeline.running_turn().has_value(),
      .core_engine = engine_kind_ == kestrov_ide_engine::api::EngineKind::Core,
      .plan_mode = session_mode_ == settings::SessionMode::Plan,
      .text_size = state.text_size,
      .now_seconds = state.now_seconds,
      .expanded_keys = expanded_keys_,
      .actions = actions,
      .engine_kind = engine_kind_,
      .session_mode = session_mode_,
      .copied_key = copied_notice_key(),
      .project_folder =
          current_folder_ ? std::optional<std::string_view>(project_folder) : std::nullopt,
      .sign_in = entry_sign_in_stage(gateway_sign_in_),
      .compactions = notes == turn_notes_.end() ? nullptr : &notes->second.compactions};

  switch (shown.kind) {
    case RowKind::User: {
      if (shown.entry >= entries.size()) return {};
      const entries::Delivery delivery = timeline_list::user_message_marker(
          entries, shown.entry, ctx.running, state.last_user_message.has_value(),
          state.last_user_message.value_or(0));
      return entries::render_timeline_entry(entries[shown.entry], delivery, ctx, window);
    }
    case RowKind::Entry:
      if (shown.entry >= entries.size()) return {};
      return entries::render_timeline_entry(entries[shown.entry], entries::Delivery::None, ctx,
                                            window);
    case RowKind::Tools: {
      const std::vector<std::size_t> listed = in_range(shown.indices, timeline);
      if (listed.empty()) return {};
      return turn_cards::render_tool_run_card(listed, ctx, window);
    }
    case RowKind::Steps: {
      const std::vector<std::size_t> listed = in_range(shown.indices, timeline);
      if (listed.empty()) return {};
      const auto* pending = shown.shows_request ? waiting_request(timeline, shown.entry) : nullptr;
      if (pending && !pending->payload.get_if<ApprovalPayload::Questions>()) pending = nullptr;
      return turn_cards::render_step_card(listed, entries[listed.front()].key, pending, ctx,
                                          window);
    }
    case RowKind::Files: {
      // The card draws nothing when the turn changed no files.
      return turn_cards::render_changed_files_card(in_range(shown.indices, timeline), ctx, window);
    }
    case RowKind::Working:
      return render_status_line(session, window, cx);
    case RowKind::Meta:
    case RowKind::LiveMeta: {
      // The turn's header: the current model of the active engine, with its effort unless
      // the engine is Chat AI (whose replies will name the model that answered).
      std::optional<entries::SignatureModel> model;
      if (const auto* record = current_model(engine_kind_))
        model = entries::SignatureModel{.logo_key = record->id, .name = record->display_name};
      std::optional<std::string> effort;
      if (engine_kind_ != kestrov_ide_engine::api::EngineKind::Chat)
        effort = current_effort(engine_kind_);
      return entries::render_engine_signature(model, effort, cx.app());
    }
    case RowKind::Run:
    case RowKind::Next:
    case RowKind::Saved:
    case RowKind::Notes:
    case RowKind::Side:
      // Drawn by the runs, next-steps, saved-files, usage-notes and side-sessions cards,
      // which come with their own parts of the window.
      return {};
    case RowKind::Earlier:
    case RowKind::Opening:
    case RowKind::Welcome:
      break;
  }
  return {};
}

}  // namespace kestrov_ide::workspace
