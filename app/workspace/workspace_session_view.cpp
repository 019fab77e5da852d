#include <optional>
#include <string>
#include <utility>

#include "app/kit/brand_mark.h"
#include "app/kit/btn.h"
#include "app/workspace/chat_area_values.h"
#include "app/workspace/guides/session_guide.h"
#include "app/workspace/session_view/session_page_rules.h"
#include "app/workspace/session_view/start_view_texts.h"
#include "app/workspace/workspace.h"
#include "engine/protocol/models.h"
#include "kernel/bilingual.h"
#include "kernel/text.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace {

namespace {

using kestrov_ide_engine::api::EngineKind;
using kestrov_kernel::tr;
using toolkit::px;

// How strongly the page shows files dragged over it.
constexpr float DROP_BORDER_ALPHA = 0.55f;
constexpr float DROP_BACKGROUND_ALPHA = 0.06f;

}  // namespace

ChatAreaValues Workspace::chat_area_values(toolkit::App& app) const {
  ChatAreaValues values;
  if (const auto* model = current_model(engine_kind_)) values.model_name = model->display_name;
  if (current_session_ && sessions_.contains(*current_session_)) {
    values.session_key = current_session_;
    values.running = sessions_.at(*current_session_).timeline.running_turn().has_value();
  }
  std::optional<session_view::RemoteTargetHealth> remote;
  if (remote_target_)
    remote = session_view::RemoteTargetHealth{.link_error = remote_target_->link_error.has_value(),
                                              .key_refused = remote_target_->key_refused};
  values.engine_ready = session_view::engine_ready({.kind = engine_kind_,
                                                    .chat_signed_in = chat_signed_in_,
                                                    .core = core_status_,
                                                    .remote_target = remote,
                                                    .harness = harness_start_});
  values.dark = widgets::theme(app).is_dark();
  values.composer_text = composer_input_.read(app).text();
  values.has_content = !kestrov_kernel::trim_unicode(values.composer_text).empty() ||
                       !attachments_.empty() || slash_popup_.picked_slash_command != nullptr;
  return values;
}

toolkit::AnyElement Workspace::render_session_view(toolkit::Window& window, Cx& cx) {
  if (engine_kind_ == EngineKind::Chat && !chat_signed_in_) return render_sign_in_page(window, cx);
  // No Roverar client runs in this program yet: its page offers to set one up.
  if (engine_kind_ == EngineKind::Harness) return render_harness_onboarding(window, cx);

  const ChatAreaValues values = chat_area_values(cx.app());
  const widgets::Theme& theme = widgets::theme(cx.app());
  const toolkit::Hsla drop = theme.colors.drop_target_background;

  toolkit::Div& page = toolkit::div()
                           .id("session-page")
                           .flex()
                           .flex_col()
                           .flex_1()
                           .min_w(px(0))
                           .min_h(px(0))
                           .h_full()
                           .overflow_hidden();
  page.drag_over<toolkit::ExternalPaths>([&](toolkit::StyleRefinement& style) {
        style.border(2)
            .border_color(drop.fade(DROP_BORDER_ALPHA))
            .bg(drop.fade(DROP_BACKGROUND_ALPHA));
      })
      .on_drop<toolkit::ExternalPaths>(
          [self = cx.weak_entity()](const toolkit::ExternalPaths& dropped, toolkit::Window& window,
                                    toolkit::App& app) {
            (void)self.update(app, [&](Workspace& ws, Cx& cx) {
              ws.attach_dropped_paths(dropped.paths, window, cx);
            });
          });

  page.child(render_session_banners(window, cx));
  page.child(render_session_hud(window, cx));
  if (values.session_key && engine_kind_ != EngineKind::Chat)
    page.child(render_plan_strip(window, cx));
  if (values.session_key) page.child(render_ask_panel(window, cx));
  page.child(render_conversation_body(window, cx));
  page.child(render_chat_area(values, window, cx));
  return page;
}

toolkit::AnyElement Workspace::render_conversation_body(toolkit::Window& window, Cx& cx) {
  toolkit::Div& body =
      toolkit::div().id("conversation-body").relative().flex().flex_col().flex_1().min_h(px(0));
  if (shows_start_view()) {
    auto spacer = []() -> toolkit::Div& { return toolkit::div().flex_1().min_h(px(24)); };
    body.child(toolkit::div()
                   .id("welcome")
                   .flex()
                   .flex_col()
                   .size_full()
                   .overflow_scroll()
                   .padding_x(px(24))
                   .child(spacer())
                   .child(toolkit::div()
                              .w_full()
                              .max_w(px(reading_width(ui_state_.reading_size)))
                              .margin_x_auto()
                              .padding_bottom(px(48))
                              .child(render_session_start_view(window, cx)))
                   .child(spacer()));
    return body;
  }
  body.child(render_timeline_list(window, cx));
  const SessionState* session = current_session_ ? session_state(*current_session_) : nullptr;
  if (auto guide = guides::render_session_guide(
          {.timeline = session ? &session->timeline : nullptr,
           .chapters_open = view_toggles_.chapters_open,
           .start_view = shows_start_view(),
           .prompt_rows = user_row_map_,
           .top_row = timeline_list_.scroll_top().row,
           .jump =
               [self = cx.weak_entity()](std::size_t entry, const std::string& key,
                                         toolkit::App& app) {
                 (void)self.update(app, [&](Workspace& ws, Cx& cx) {
                   ws.scroll_timeline_to_item(entry, key, cx);
                 });
               }},
          cx.app()))
    body.child(std::move(*guide));
  if (session_view::shows_jump_to_latest(timeline_list_.max_scroll_offset(),
                                         timeline_list_.scroll_offset())) {
    body.child(toolkit::div().absolute().right(px(20)).bottom(px(12)).child(
        kit::Btn::create("scroll-to-bottom")
            .size(kit::BtnSize::Medium)
            .variant(kit::BtnVariant::Secondary)
            .icon(widgets::IconName::ArrowDown)
            .tooltip(tr("Xuống tin nhắn mới nhất", "Jump to latest message"))
            .on_click(cx.listener(
                [](Workspace& ws, const toolkit::ClickEvent&, toolkit::Window&, Cx& cx) {
                  ws.timeline_list_.scroll_to_end();
                  cx.notify();
                }))
            .rounded_full()));
  }
  return body;
}

bool Workspace::shows_start_view() const {
  return !current_session_ || !sessions_.contains(*current_session_);
}

toolkit::AnyElement Workspace::render_session_start_view(toolkit::Window&, Cx& cx) {
  const toolkit::App& app = cx.app();
  session_view::StartViewTexts texts =
      session_view::start_view_texts(engine_kind_, current_folder_);
  const widgets::Theme& theme = widgets::theme(app);
  return toolkit::div()
      .flex()
      .flex_col()
      .items_center()
      .gap(px(14))
      .child(toolkit::div().id("welcome-mark").child(kit::brand_mark(52, app)))
      .child(toolkit::div()
                 .text_size(px(24))
                 .font_weight(600)
                 .text_color(theme.colors.text)
                 .child(std::move(texts.greeting)))
      .child(toolkit::div()
                 .text_size(px(14))
                 .text_center()
                 .text_color(theme.colors.muted_text)
                 .child(std::move(texts.line)));
}

}  // namespace kestrov_ide::workspace
