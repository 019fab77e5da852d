#include "app/workspace/guides/session_guide.h"

#include <cstdint>
#include <vector>

#include "app/kit/format.h"
#include "app/kit/palette.h"
#include "app/kit/palette_entries.h"
#include "app/workspace/guides/chapter_rows.h"
#include "app/workspace/guides/turn_mark.h"
#include "app/workspace/guides/turn_rail.h"
#include "engine/conversation/timeline.h"
#include "toolkit/elements.h"
#include "widgets/overlay/tooltip.h"

namespace kestrov_ide::workspace::guides {

namespace {

using kestrov_ide_engine::conversation::Timeline;
using toolkit::px;

constexpr float SHADOW_ALPHA = 0.10f;

// A click that scrolls the conversation to the prompt `chapter`.
toolkit::ClickHandler jump_to(const SessionGuideView& view, const ChapterItem& chapter) {
  return [jump = view.jump, index = chapter.index, key = chapter.key](
             const toolkit::ClickEvent&, toolkit::Window&, toolkit::App& app) {
    if (jump) jump(index, key, app);
  };
}

toolkit::AnyElement chapters_list(const std::vector<ChapterItem>& chapters, std::size_t current,
                                  const SessionGuideView& view, const toolkit::App& app) {
  const toolkit::Hsla shade{0, 0, 0, SHADOW_ALPHA};
  toolkit::Div& card = toolkit::div()
                           .id("chapters-list")
                           .flex()
                           .flex_col()
                           .w(px(300))
                           .max_h(px(420))
                           .overflow_scroll()
                           .overflow_x_hidden()
                           .padding(px(6))
                           .rounded(px(12))
                           .bg(kit::palette_color(app, kit::entry::SURFACE))
                           .border(1)
                           .border_color(kit::palette_color(app, kit::entry::TINT_GREY))
                           .shadow({shade, {0, 10}, 15, -3})
                           .shadow({shade, {0, 4}, 6, -4});
  card.child(toolkit::div()
                 .flex()
                 .flex_row()
                 .flex_none()
                 .items_center()
                 .h(px(28))
                 .padding_x(px(8))
                 .text_size(px(11.5f))
                 .font_weight(600)
                 .text_color(kit::palette_color(app, kit::entry::MUTED_TEXT))
                 .child(chapters_header(chapters.size())));
  const auto& entries = view.timeline->entries();
  for (std::size_t n = 0; n < chapters.size(); ++n)
    card.child(guide_chapter_row(n, n == current, chapter_label(entries, chapters[n].index),
                                 jump_to(view, chapters[n]), app)
                   .flex_none());
  return toolkit::AnyElement(toolkit::div().absolute().top(px(8)).right(px(20)).child(card));
}

toolkit::AnyElement turn_rail(const std::vector<ChapterItem>& marks,
                              std::optional<std::size_t> in_view, const SessionGuideView& view,
                              const toolkit::App& app) {
  const std::int64_t now = kit::unix_now();
  toolkit::Div& column =
      toolkit::div().flex().flex_col().max_h(toolkit::percent(100)).overflow_x_hidden().items_end();
  const auto& stamps = view.timeline->stamps();
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const ChapterItem& mark = marks[i];
    const auto stamp = stamps.find(mark.key);
    // Built on hover only: a long session has thousands of marks.
    toolkit::TooltipBuilder tooltip =
        [number = i + 1, preview = mark.preview, now,
         sent = stamp == stamps.end() ? std::nullopt : std::optional<std::uint64_t>(stamp->second)](
            toolkit::Window& window, toolkit::App& app) {
          return widgets::tooltip_text(
              turn_mark_tooltip(number, prompt_time_label(sent, now), preview))(window, app);
        };
    column.child(
        render_turn_mark(i, in_view == mark.index, std::move(tooltip), jump_to(view, mark), app));
  }
  return toolkit::AnyElement(toolkit::div()
                                 .id("turn-rail-column")
                                 .absolute()
                                 .top(px(24))
                                 .bottom(px(56))
                                 .right(px(6))
                                 .w(px(18))
                                 .flex()
                                 .flex_col()
                                 .justify_center()
                                 .child(column));
}

}  // namespace

std::optional<toolkit::AnyElement> render_session_guide(const SessionGuideView& view,
                                                        const toolkit::App& app) {
  const std::vector<ChapterItem> chapters =
      view.timeline ? session_chapters(view.timeline->entries()) : std::vector<ChapterItem>{};
  const SessionGuide guide = session_guide({.chapters_open = view.chapters_open,
                                            .session_open = view.timeline != nullptr,
                                            .start_view = view.start_view,
                                            .prompts = chapters.size()});
  if (guide == SessionGuide::None) return std::nullopt;
  const std::optional<std::size_t> in_view = prompt_in_view(view.prompt_rows, view.top_row);
  if (guide == SessionGuide::Chapters)
    return chapters_list(chapters, current_chapter(chapters, in_view), view, app);
  return turn_rail(chapters, in_view, view, app);
}

}  // namespace kestrov_ide::workspace::guides
