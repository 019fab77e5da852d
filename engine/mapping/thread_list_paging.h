#pragma once

// Listing the threads of an app-server core, one thread/list request per page. The local
// core and the remote engine build the params and read the reply with the same functions.

#include <optional>
#include <string>

#include "engine/protocol/thread_records.h"
#include "engine/protocol/thread_responses.h"
#include "engine/records/thread_records.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// What a session list keeps of a core thread. A given `model_override` replaces the
// thread's own model (an empty override leaves the summary without one).
records::ThreadSummary clone_thread_record(const protocol::Thread& thread,
                                           const std::optional<std::string>& model_override);

// The params of thread/list: "limit" (at least 1), "sortKey", then "cursor", "cwd",
// "searchTerm" (trimmed, when not blank), "archived" and "useStateDbOnly", each only when
// asked for. Nothing is written as false or null.
kestrov_kernel::Json thread_list_params(const records::ThreadListRequest& request);

// The page of summaries of a thread/list reply, in the reply's order. Threads that a
// parent thread started (those with a parentThreadId) are left out.
records::ThreadPage thread_list_page(const protocol::ThreadListResponse& reply);

}  // namespace kestrov_ide_engine::mapping
