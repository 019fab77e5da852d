#include <string>
#include <string_view>
#include <utility>

#include "app/workspace/answer/ai_markdown.h"
#include "app/workspace/entries/entry_labels.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/entries/work_row_parts.h"
#include "kernel/text.h"
#include "toolkit/element/element.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

// The instructions sent, as plain text: one line of text per non-blank line of Markdown.
std::string prompt_preview(std::string_view prompt) {
  std::string preview;
  kestrov_kernel::for_each_line(prompt, [&](std::string_view line) {
    std::string plain = answer::strip_inline_markdown(line);
    if (plain.empty()) return;
    if (!preview.empty()) preview.push_back('\n');
    preview += plain;
  });
  return preview;
}

}  // namespace

toolkit::AnyElement render_subagent(const TimelineEntry& entry, const Item::SubAgent& item,
                                    const EntryContext& ctx, toolkit::Window&) {
  const toolkit::App& app = ctx.app;
  const bool dark = widgets::is_dark(app);
  toolkit::AnyElement mark = work_is_running(item.status, entry.settled)
                                 ? entry_spinner(app)
                                 : work_icon("bot", entry_accent_color(app));
  toolkit::Div& line = entry_lead_row(mark, app).id(toolkit::ElementId("sa-step-" + entry.key));
  line.child(toolkit::div()
                 .min_w(px(0))
                 .font_weight(500)
                 .text_color(toolkit::rgb(dark ? 0xF4F4F6 : 0x09090B))
                 .child(subagent_action_label(item.name, item.count)));
  if (item.model) line.child(code_chip(*item.model, app));
  line.child(work_status_caption(item.status, app));
  if (!item.agents.empty()) {
    line.child(work_chevron(false, app))
        .cursor_pointer()
        .hover([dark](toolkit::StyleRefinement& style) {
          style.text_color(toolkit::rgb(dark ? 0xA9B8FF : 0x2A45D8));
        })
        .on_click([open = ctx.actions.open_session, session = item.agents.front()](
                      const toolkit::ClickEvent&, toolkit::Window& window, toolkit::App& app) {
          if (open) open(session, window, app);
        });
  }
  toolkit::Div& row = toolkit::div().flex().flex_col().gap(px(3)).child(line);
  if (item.prompt) {
    row.child(toolkit::div()
                  .id(toolkit::ElementId("sa-prompt-" + entry.key))
                  .margin_left(px(22))
                  .text_size(px(12.5f))
                  .text_color(entry_muted_color(app))
                  .line_clamp(2)
                  .child(prompt_preview(*item.prompt)));
  }
  return row;
}

}  // namespace kestrov_ide::workspace::entries
