#pragma once

// The one translation of an app-server core's notifications into engine events, shared
// by the local core and a core reached over the remote link.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/protocol/thread_records.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// The events of one notification, in order: usually none or one. A method this client
// does not know, or params that lack what the event needs, give none. `generation`
// names the connection the notification came on.
std::vector<api::EngineEvent> map_core_notification(std::uint64_t generation,
                                                    const std::string& method,
                                                    const kestrov_kernel::Json& params);

// The member `key` when it is a string, else the empty text.
std::string string_field_or_empty(const kestrov_kernel::Json& object, std::string_view key);

// The turn's error message, with its trimmed further details in brackets when it has any.
std::optional<std::string> turn_error_text(const protocol::Turn& turn);

// "threadId", or "thread_id" when the first is absent.
const kestrov_kernel::Json* object_thread_id(const kestrov_kernel::Json& object);

// The text of a failed sign-in that gave no error of its own.
std::string default_sign_in_error();

// The thread's token use as the timeline keeps it.
api::TokenUsageSummary token_usage_summary(const protocol::ThreadTokenUsage& usage);

}  // namespace kestrov_ide_engine::mapping
