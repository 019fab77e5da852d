// Stand-ins until the renderers of this group are built.
#include "app/workspace/entries/entry_renderers.h"

namespace kestrov_ide::workspace::entries {

toolkit::AnyElement render_web_search_entry(const TimelineEntry&, const Item::WebSearch&,
                                            const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_marker_entry(const TimelineEntry&, const Item::Marker&,
                                        const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_unsupported_entry(const TimelineEntry&, const Item::Unknown&,
                                             const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_context_usage_card(const TimelineEntry&, const EntryBody::LocalContext&,
                                              const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_approval_entry(const TimelineEntry&, const EntryBody::Approval&,
                                          const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_notice_entry(const TimelineEntry&, const EntryBody::Notice&,
                                        const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_note_entry(const TimelineEntry&, const EntryBody::Note&,
                                      const EntryContext&, toolkit::Window&) {
  return {};
}

toolkit::AnyElement render_turn_end_entry(const TimelineEntry&, const EntryBody::TurnEnd&,
                                          const EntryContext&, toolkit::Window&) {
  return {};
}

}  // namespace kestrov_ide::workspace::entries
