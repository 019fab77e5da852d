#include <string>

#include "app/workspace/entries/entry_renderers.h"
#include "app/workspace/entries/shared_builders.h"
#include "app/workspace/entries/work_row_parts.h"
#include "kernel/bilingual.h"
#include "toolkit/element/element.h"

namespace kestrov_ide::workspace::entries {

toolkit::AnyElement render_tool_call(const TimelineEntry& entry, const Item::HarnessTool& item,
                                     const EntryContext& ctx, toolkit::Window&) {
  const toolkit::App& app = ctx.app;
  toolkit::AnyElement mark = work_is_running(item.status, entry.settled)
                                 ? entry_spinner(app)
                                 : work_icon("bot", entry_muted_color(app));
  std::string title = std::string(kestrov_kernel::tr("Công cụ", "Tool")) + ": " + item.title;
  return entry_lead_row(mark, app)
      .child(toolkit::div().min_w(toolkit::px(0)).child(title))
      .child(work_status_caption(item.status, app));
}

}  // namespace kestrov_ide::workspace::entries
