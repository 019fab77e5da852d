#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/kit/format.h"
#include "app/workspace/desktop_open.h"
#include "app/workspace/entries/error_diagnosis.h"
#include "app/workspace/timeline_list/list_sync.h"
#include "app/workspace/timeline_list/open_target.h"
#include "app/workspace/timeline_list/row_render_state.h"
#include "app/workspace/timeline_list/timeline_rows.h"
#include "app/workspace/turn_cards/turn_cards.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

// The conversation of the shown session as a virtual list: rows built from its timeline
// every frame, reconciled with the list state kept between frames.
namespace kestrov_ide::workspace {

using kestrov_ide_engine::api::EngineKind;

toolkit::AnyElement Workspace::render_timeline_list(toolkit::Window&, Cx& cx) {
  // Relative times ("5 minutes ago") move on while they are shown.
  ensure_stamp_refresh(cx);
  // The windows of sessions that were closed go with them.
  std::erase_if(timeline_windows_,
                [&](const auto& kept) { return !sessions_.contains(kept.first); });

  const std::optional<std::string> shown = shown_session_state();
  const SessionState* session = nullptr;
  if (shown)
    if (auto it = sessions_.find(*shown); it != sessions_.end()) session = &it->second;

  timeline_list::RowInputs inputs;
  inputs.session_key = shown;
  inputs.chat_ai = engine_kind_ == EngineKind::Chat;
  if (session) {
    inputs.timeline = &session->timeline;
    inputs.window = timeline_window(*shown);
    inputs.has_changed_files = [session](std::span<const std::size_t> indices) {
      return turn_cards::turn_has_changed_files(session->timeline, indices);
    };
    inputs.note_count = [this, &shown](std::string_view turn) -> std::size_t {
      const auto notes = turn_notes_.find(*shown);
      if (notes == turn_notes_.end()) return 0;
      const auto of_turn = notes->second.by_turn.find(std::string(turn));
      return of_turn == notes->second.by_turn.end() ? 0 : of_turn->second.size();
    };
  }
  timeline_list::BuiltRows built = timeline_list::build_timeline_rows(inputs);

  const std::uint8_t text_size = timeline_list::reading_text_size(ui_state_.reading_size);
  timeline_list_state_.sync_rows(timeline_list_, shown, built.keys, timeline_generation_, text_size,
                                 built.last_entry_row);
  user_row_map_ = timeline_list::user_row_pairs(built.rows);

  // A message asked for by the chapters or the turn rail: once only, found or not.
  if (std::optional<std::string> wanted = std::exchange(pending_scroll_key_, std::nullopt);
      wanted && session) {
    const auto& entries = session->timeline.entries();
    const auto row = std::ranges::find_if(user_row_map_, [&](const auto& pair) {
      return pair.second < entries.size() && entries[pair.second].key == *wanted;
    });
    if (row != user_row_map_.end()) timeline_list::scroll_list_to_row(timeline_list_, row->first);
  }

  auto state = std::make_shared<timeline_list::RowRenderState>();
  state->rows = std::move(built.rows);
  state->keys = std::move(built.keys);
  state->session_key = shown;
  state->last_user_message = built.last_user_message;
  state->actions = timeline_entry_actions(cx);
  state->chat_ai = inputs.chat_ai;
  state->text_size = text_size;
  state->now_seconds = kit::unix_now();

  return toolkit::list(timeline_list_,
                       [self = cx.weak_entity(), state](std::size_t row, toolkit::Window& window,
                                                        toolkit::App& app) -> toolkit::AnyElement {
                         auto drawn = self.update(app, [&](Workspace& ws, Cx& cx) {
                           return ws.timeline_row_frame(*state, row, window, cx);
                         });
                         if (!drawn) return toolkit::AnyElement(toolkit::div());
                         return std::move(*drawn);
                       })
      .id("timeline")
      .flex_1()
      .w_full()
      .min_h(toolkit::px(0));
}

std::size_t Workspace::timeline_window(const std::string& key) const {
  const auto kept = timeline_windows_.find(key);
  return kept == timeline_windows_.end() ? timeline_list::TIMELINE_WINDOW_STEP : kept->second;
}

void Workspace::scroll_timeline_to_item(std::size_t entry_index, const std::string& entry_key,
                                        Cx& cx) {
  const auto pair = std::ranges::find_if(
      user_row_map_, [&](const auto& shown) { return shown.second == entry_index; });
  if (pair != user_row_map_.end()) {
    timeline_list::scroll_list_to_row(timeline_list_, pair->first);
    cx.notify();
    return;
  }
  if (!current_session_) return;
  const SessionState* session = session_state(*current_session_);
  if (!session) return;
  // Show the entry (and the one before it), then scroll to it in the next build.
  const std::size_t count = session->timeline.entries().size();
  const std::size_t needed = entry_index > count ? 2 : count - entry_index + 2;
  timeline_windows_[*current_session_] = std::max(timeline_window(*current_session_), needed);
  pending_scroll_key_ = entry_key;
  cx.notify();
}

entries::EntryActions Workspace::timeline_entry_actions(Cx& cx) {
  const toolkit::WeakEntity<Workspace> self = cx.weak_entity();
  entries::EntryActions actions;
  actions.answer_approval = [self](const kestrov_ide_engine::api::ApprovalRequest& request,
                                   kestrov_ide_engine::protocol::ApprovalDecision decision,
                                   toolkit::App& app) {
    (void)self.update(app,
                      [&](Workspace& ws, Cx& cx) { ws.answer_approval(request, decision, cx); });
  };
  actions.copy_text = [self](std::string notice_key, std::string text, std::string notice,
                             toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      ws.copy_to_clipboard_with_notice(std::move(notice_key), std::move(text), std::move(notice),
                                       cx);
    });
  };
  actions.remember = [self](std::string text, toolkit::App& app) {
    (void)self.update(
        app, [&](Workspace& ws, Cx& cx) { ws.remember_in_agents_md(std::move(text), cx); });
  };
  actions.edit_and_resend = [self](const std::string& key,
                                   const std::optional<std::string>& turn_id, std::string text,
                                   toolkit::Window& window, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      ws.start_edit_and_resend(key, turn_id, std::move(text), window, cx);
    });
  };
  actions.copy_error_report = [self](const std::string& key, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.copy_error_report(key, cx); });
  };
  actions.toggle_expanded = [self](const std::string& key, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      if (!ws.expanded_keys_.erase(key)) ws.expanded_keys_.insert(key);
      cx.notify();
    });
  };
  actions.open_target = [self](std::string target, toolkit::App& app) {
    (void)self.update(app,
                      [&](Workspace& ws, Cx& cx) { ws.open_entry_target(std::move(target), cx); });
  };
  actions.not_available = [self](toolkit::App& app) {
    (void)self.update(app, [](Workspace& ws, Cx& cx) { ws.show_not_available_yet(cx); });
  };
  actions.rewind = [self](std::string turn_id, std::string text, toolkit::Window& window,
                          toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      ws.request_rewind(std::move(turn_id), std::move(text), window, cx);
    });
  };
  actions.implement_plan = [self](toolkit::Window& window, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.implement_plan(window, cx); });
  };
  actions.start_sign_in = [self](toolkit::App& app) {
    (void)self.update(app, [](Workspace& ws, Cx& cx) { ws.start_gateway_sign_in(cx); });
  };
  actions.open_session = [self](const std::string& key, toolkit::Window&, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) { ws.open_session(key, cx); });
  };
  actions.show_changes_tab = [self](toolkit::Window& window, toolkit::App& app) {
    (void)self.update(app, [&](Workspace& ws, Cx& cx) {
      ws.open_workbench_tab(frame::WorkbenchTab::Changes, window, cx);
    });
  };
  return actions;
}

void Workspace::copy_error_report(const std::string& key, Cx& cx) {
  const std::optional<std::string> shown = shown_session_state();
  const SessionState* session = shown ? session_state(*shown) : nullptr;
  if (!session) return;
  if (auto diagnosis =
          entries::collect_error_diagnosis(session->timeline, *shown, engine_kind_, key))
    copy_to_clipboard_with_notice("error:" + key, entries::error_report_text(*diagnosis),
                                  entries::error_report_copied_notice(), cx);
}

void Workspace::open_entry_target(std::string target, Cx& cx) {
  auto checked = timeline_list::checked_open_target(target, current_folder_);
  if (!checked) {
    show_notice(2, std::move(checked.error().text), cx);
    return;
  }
  open_checked_address(std::move(*checked), cx);
}

}  // namespace kestrov_ide::workspace
