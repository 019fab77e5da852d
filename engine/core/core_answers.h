#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/thread_records.h"
#include "kernel/json_text.h"

// Readers of the core's answers, taking only the members the client uses. A missing required
// member fails with "missing field `{}`".
namespace kestrov_ide_engine::core {

// The member `key` of an answer object.
std::expected<kestrov_kernel::Json, std::string> required_member(const kestrov_kernel::Json& answer,
                                                                 const char* key);
std::optional<std::string> optional_text(const kestrov_kernel::Json& object, const char* key);
// A copy without the white space (as Unicode defines it) at both ends.
std::string trimmed_text(std::string_view text);

// A wire thread as a session list keeps it; the override, when given, replaces its model.
std::expected<ThreadSummary, std::string> clone_thread_record(
    const kestrov_kernel::Json& thread, const std::optional<std::string>& model_override);

// A thread answer (`thread` plus the answer's own members) into a loaded thread. `page` is a
// newest-first list of turns; without it the thread's own turns are used.
std::expected<LoadedThread, std::string> loaded_thread_from(
    const kestrov_kernel::Json& thread, const std::optional<std::string>& model_override,
    const std::optional<std::string>& effort, const std::optional<std::string>& service_tier,
    const std::optional<kestrov_kernel::Json>& page);

}  // namespace kestrov_ide_engine::core
