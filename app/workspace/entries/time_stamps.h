#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/workspace/entries/entry_context.h"
#include "toolkit/element/element.h"

namespace kestrov_ide::workspace::entries {

// The small time label of an entry ("stamp-{key}") with the full date as its tooltip; none
// when `seconds` is no representable local time.
std::optional<toolkit::AnyElement> render_time_stamp(std::string_view key, std::int64_t seconds,
                                                     const EntryContext& ctx,
                                                     toolkit::Window& window);

}  // namespace kestrov_ide::workspace::entries
