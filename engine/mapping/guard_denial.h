#pragma once

// Reading the core's finished auto-approval reviews: only a refusal makes a record.

#include <optional>
#include <string>
#include <string_view>

#include "engine/records/guard_denial.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// The refusal in the params of "item/autoApprovalReview/completed"; none unless the review's
// status is exactly "denied" and the params name the thread and the review.
std::optional<records::GuardDenial> read_guard_denial(const kestrov_kernel::Json& params);

// One line naming a reviewed action, by its "type": the command line, the written input, the
// patched files, "server · tool", "host:port" and so on; the type itself for other kinds.
std::string guard_action_summary(const kestrov_kernel::Json& action);

// The action with its member names, and the texts of "type", "source" and "protocol", in
// snake case; nested values and anything but an object are copied unchanged.
kestrov_kernel::Json snake_case_action(const kestrov_kernel::Json& action);

// writeStdin → write_stdin; a capital letter becomes "_" and its lower case, except at the
// start, where it is only lowered. Nothing but ASCII capitals changes.
std::string to_snake_case(std::string_view text);

}  // namespace kestrov_ide_engine::mapping
