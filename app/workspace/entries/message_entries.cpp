// Stand-ins until the renderers of this group are built.
#include "app/workspace/entries/entry_renderers.h"

namespace kestrov_ide::workspace::entries {

toolkit::AnyElement render_user_message(const TimelineEntry&, const Item::User&, Delivery,
                                        const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_agent_message(const TimelineEntry&, const Item::Agent&,
                                         const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_reasoning_entry(const TimelineEntry&, const Item::Reasoning&,
                                           const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_plan_entry(const TimelineEntry&, const Item::Plan&, const EntryContext&,
                                      toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::entries
