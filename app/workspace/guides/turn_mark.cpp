#include "app/workspace/guides/turn_mark.h"

#include <utility>

#include "app/kit/palette.h"

namespace kestrov_ide::workspace::guides {

namespace {

using toolkit::px;

constexpr const char* MARK_GROUP = "turn-rail-tick";
constexpr std::size_t POINTED = 8;
constexpr std::size_t MUTED = 9;
constexpr std::size_t ACCENT = 17;
constexpr float MUTED_ALPHA = 0.45f;
constexpr float SHORT_BAR = 8;
constexpr float LONG_BAR = 14;

}  // namespace

toolkit::Div& render_turn_mark(std::size_t position, bool active, toolkit::TooltipBuilder tooltip,
                               toolkit::ClickHandler jump, const toolkit::App& app) {
  const toolkit::Hsla pointed = kit::palette_color(app, POINTED);
  toolkit::Div& bar = toolkit::div()
                          .id(toolkit::ElementId("turn-rail-bar", position))
                          .h(px(2))
                          .w(px(active ? LONG_BAR : SHORT_BAR))
                          .rounded_full()
                          .bg(active ? kit::palette_color(app, ACCENT)
                                     : kit::palette_color(app, MUTED, MUTED_ALPHA))
                          .group_hover(MARK_GROUP, [pointed](toolkit::StyleRefinement& s) {
                            s.w(px(LONG_BAR)).bg(pointed);
                          });
  return toolkit::div()
      .id(toolkit::ElementId("turn-rail", position))
      .group(MARK_GROUP)
      .w(px(18))
      .h(px(14))
      .flex_shrink(1)
      .min_h(px(3))
      .flex()
      .flex_row()
      .items_center()
      .justify_end()
      .cursor_pointer()
      .tooltip(std::move(tooltip))
      .on_click(std::move(jump))
      .child(bar);
}

}  // namespace kestrov_ide::workspace::guides
