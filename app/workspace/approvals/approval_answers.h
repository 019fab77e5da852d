#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/protocol/approval_decision.h"

// The value side of answering a core's approval request.
namespace kestrov_ide::workspace::approvals {

// The decision that approves among those the core offers: the first that is neither a
// decline, nor a cancel, nor a network amendment that denies. None when every offer refuses.
std::optional<kestrov_ide_engine::protocol::ApprovalDecision> first_approving_decision(
    std::span<const kestrov_ide_engine::protocol::ApprovalDecision> offered);

// The error notice of an answer that did not reach the core (it was already answered,
// withdrawn, or the core went away): "Could not send the approval: {error}", in the UI's
// language.
std::string approval_failed_notice(std::string_view error);

}  // namespace kestrov_ide::workspace::approvals
