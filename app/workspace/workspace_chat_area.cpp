#include <cstddef>
#include <utility>

#include "app/kit/composer_frame.h"
#include "app/workspace/chat_area_values.h"
#include "app/workspace/workspace.h"
#include "toolkit/app/app.h"
#include "toolkit/elements.h"

namespace kestrov_ide::workspace {

using toolkit::px;

// The band under the conversation: the bars and cards the session needs, the popups, the
// composer card and what stands under it, in a fixed order, each only while it applies.
toolkit::AnyElement Workspace::render_chat_area(const ChatAreaValues& values,
                                                toolkit::Window& window, Cx& cx) {
  toolkit::Div& area = toolkit::div()
                           .id("composer-area")
                           .flex()
                           .flex_col()
                           .flex_none()
                           .gap(px(6))
                           .padding_x(px(24))
                           .padding_top(px(4))
                           .padding_bottom(px(12))
                           .w_full()
                           .max_w(px(composer_width(ui_state_.reading_size)))
                           .margin_x_auto();
  area.child(render_guard_cards(values, window, cx));
  area.child(render_goal_bar(values, window, cx));
  area.child(render_editing_bars(values, window, cx));
  area.child(render_snippets_strip(values, window, cx));
  area.child(render_queue_bar(values, window, cx));
  area.child(render_rewind_section(values, window, cx));
  area.child(render_slash_popup(values, window, cx));
  area.child(render_mention_popup(values, window, cx));
  attach_composer_keys(area, window, cx);
  area.child(render_composer_card(values, window, cx));
  area.child(render_worktree_strip(values, window, cx));
  area.child(render_composer_hint(values, window, cx));
  return area;
}

toolkit::AnyElement Workspace::render_composer_card(const ChatAreaValues& values,
                                                    toolkit::Window& window, Cx& cx) {
  toolkit::Div& card = toolkit::div()
                           .id(toolkit::ElementId("composer-card", composer_input_.id()))
                           .flex()
                           .flex_col()
                           .w_full();
  if (!attachments_.empty()) {
    toolkit::Div& strip = toolkit::div().flex().flex_row().flex_wrap().gap(px(6)).padding_x(px(4));
    for (std::size_t i = 0; i < attachments_.size(); ++i)
      strip.child(render_composer_attachment(i, window, cx));
    card.child(strip);
  }
  card.child(render_input_block(values, window, cx));
  card.child(render_composer_toolbar(values, window, cx));
  return kit::ComposerFrame::create("composer").focus_source(composer_input_).child(card);
}

}  // namespace kestrov_ide::workspace
