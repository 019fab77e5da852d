// Stand-ins until the renderers of this group are built.
#include "app/workspace/entries/entry_renderers.h"

namespace kestrov_ide::workspace::entries {

toolkit::AnyElement render_todo_list_entry(const TimelineEntry&, const Item::StepList&,
                                           const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_file_change_entry(const TimelineEntry&, const Item::Files&,
                                             const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_image_entry(const TimelineEntry&, const Item::Image&,
                                       const EntryContext&, toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::entries
