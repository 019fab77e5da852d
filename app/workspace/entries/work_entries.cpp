// Stand-ins until the renderers of this group are built.
#include "app/workspace/entries/entry_renderers.h"

namespace kestrov_ide::workspace::entries {

toolkit::AnyElement render_command_execution(const TimelineEntry&, const Item::Command&,
                                             const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_tool_call(const TimelineEntry&, const Item::HarnessTool&,
                                     const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_mcp_tool_call(const TimelineEntry&, const Item::Tool&,
                                         const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_subagent(const TimelineEntry&, const Item::SubAgent&,
                                    const EntryContext&, toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::entries
