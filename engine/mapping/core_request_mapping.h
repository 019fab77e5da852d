#pragma once

// The requests of a core that wait for the user, as engine events. Used for the local core
// and for a core behind the remote link alike.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/api/engine_event.h"
#include "engine/rpc/request_id.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// The approval or question that a request of the core asks for: one for each of the five
// methods that wait for the user, none for every other method and for params that do not
// read. Holds no state and never fails.
std::optional<api::EngineEvent> map_core_request(std::uint64_t generation,
                                                 const rpc::RequestId& request_id,
                                                 std::string_view method,
                                                 const kestrov_kernel::Json& params);

// Whether `list` already holds `text`, byte for byte.
bool list_contains_text(std::span<const std::string> list, std::string_view text);

}  // namespace kestrov_ide_engine::mapping
