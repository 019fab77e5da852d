// Stand-in until time stamps are built.
#include "app/workspace/entries/time_stamps.h"

namespace kestrov_ide::workspace::entries {

std::optional<toolkit::AnyElement> render_time_stamp(std::string_view, std::int64_t,
                                                     const EntryContext&, toolkit::Window&) {
  return std::nullopt;
}

}  // namespace kestrov_ide::workspace::entries
