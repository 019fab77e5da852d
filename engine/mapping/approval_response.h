#pragma once

// The JSON-RPC result that answers a waiting request of the core with the user's decision,
// in the shape the request's kind expects.

#include "engine/protocol/approval_decision.h"
#include "engine/records/pending_approval.h"
#include "kernel/json_fwd.h"

namespace kestrov_ide_engine::mapping {

// Every pair of kind and decision has a result: a decision that does not fit the kind gets
// that kind's fallback (an elicitation answered with network rules is cancelled, a question
// request answered with a plain decision gets no answers).
kestrov_kernel::Json approval_decision_response(const records::PendingApprovalKind& kind,
                                                const protocol::ApprovalDecision& decision);

}  // namespace kestrov_ide_engine::mapping
