#pragma once
// TEMPORARY: the core client still names the decision in its own namespace; the alias goes
// once it uses the protocol's name.
#include "engine/protocol/approval_decision.h"

namespace kestrov_ide_engine::core {
using ApprovalDecision = protocol::ApprovalDecision;
}  // namespace kestrov_ide_engine::core
