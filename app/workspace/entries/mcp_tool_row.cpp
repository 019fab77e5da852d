#include <optional>
#include <string>
#include <utility>

#include "app/kit/text_lines.h"
#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/entries/tool_call_shot.h"
#include "app/workspace/entries/work_row_parts.h"
#include "app/workspace/entries/work_texts.h"
#include "app/workspace/output_text/output_text.h"
#include "kernel/bilingual.h"
#include "toolkit/element/element.h"
#include "toolkit/element/leaf_elements.h"
#include "widgets/theme/theme.h"

namespace kestrov_ide::workspace::entries {

namespace {

using toolkit::px;

// An opened call shows at most this many lines of its result and error.
constexpr std::size_t SHOWN_RESULT_LINES = 400;
constexpr float SHOT_MAX_WIDTH_PX = 540;
constexpr float SHOT_MAX_HEIGHT_PX = 292;

// The result, an empty line, then the error; whichever is present.
std::string result_and_error(const Item::Tool& call) {
  std::string text = call.result.value_or("");
  if (call.error) {
    if (!text.empty()) text += "\n\n";
    text += *call.error;
  }
  return text;
}

toolkit::Div& shot_box(const std::string& key, const std::string& path, const EntryContext& ctx) {
  const bool dark = widgets::is_dark(ctx.app);
  return toolkit::div()
      .id(toolkit::ElementId("toolcall-shot-" + key))
      .margin_left(px(22))
      .w_full()
      .max_w(px(SHOT_MAX_WIDTH_PX))
      .padding(px(8))
      .border(1)
      .border_color(toolkit::rgb(dark ? 0x30323A : 0xE4E4E7))
      .rounded(px(10))
      .bg(toolkit::rgb(dark ? 0x121316 : 0xF4F4F5))
      .overflow_hidden()
      .cursor_pointer()
      .on_click([open = ctx.actions.open_target, path](const toolkit::ClickEvent&, toolkit::Window&,
                                                       toolkit::App& app) {
        // Checked at the click: the file may have come or gone since the row was drawn.
        if (auto address = shot_open_address(path); address && open) open(std::move(*address), app);
      })
      .child(toolkit::img_file(path).w_full().h(px(SHOT_MAX_HEIGHT_PX)));
}

}  // namespace

toolkit::AnyElement render_mcp_tool_call(const TimelineEntry& entry, const Item::Tool& item,
                                         const EntryContext& ctx, toolkit::Window&) {
  const toolkit::App& app = ctx.app;
  const bool dark = widgets::is_dark(app);
  const bool declined = item.error && is_user_rejection(*item.error);
  const WorkStatus status = declined ? WorkStatus::Declined : item.status;
  const bool running = work_is_running(status, entry.settled);
  const bool openable = item.result || item.error;
  const bool open = openable && ctx.is_expanded(entry.key);

  toolkit::AnyElement mark = running ? entry_spinner(app)
                             : status == WorkStatus::Failed
                                 ? work_failed_icon(app)
                                 : work_icon("blocks", entry_muted_color(app));
  toolkit::Div& line = entry_lead_row(mark, app).id(toolkit::ElementId("toolcall-" + entry.key));
  line.child(toolkit::div().flex_none().child(std::string(kestrov_kernel::tr("Công cụ", "Tool")) +
                                              ":"))
      .child(toolkit::div().min_w(px(0)).overflow_hidden().child(
          code_chip(tool_call_title(item.name, item.origin), app)));
  if (const auto duration = tool_duration_text(item.duration_ms))
    line.child(kit::muted_line(*duration, app));
  line.child(work_status_caption(status, app));
  if (openable) {
    line.child(work_chevron(open, app)).hover([dark](toolkit::StyleRefinement& style) {
      style.text_color(toolkit::rgb(dark ? 0xF4F4F6 : 0x09090B));
    });
    make_expand_toggle(line, entry.key, ctx);
  }

  toolkit::Div& row = toolkit::div().flex().flex_col().gap(px(6)).child(line);
  if (const auto shot = tool_call_shot_path(item, entry.key))
    row.child(shot_box(entry.key, *shot, ctx));
  if (open)
    row.child(work_output_block(
                  output_text::head_output_lines(result_and_error(item), SHOWN_RESULT_LINES),
                  status == WorkStatus::Failed, app)
                  .id(toolkit::ElementId("toolcall-out-" + entry.key)));
  return row;
}

}  // namespace kestrov_ide::workspace::entries
