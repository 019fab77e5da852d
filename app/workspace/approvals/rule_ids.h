#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/protocol/approval_decision.h"

// The ids under which the window remembers where a lasting approval rule came from.
namespace kestrov_ide::workspace::approvals {

// "prefix:" and the command's prefix words joined by U+001F (unit separator), so words holding
// blanks never run into each other.
std::string prefix_rule_id(std::span<const std::string> words);

// "net:" and the host trimmed of white space and lower-cased in ASCII, so "API.Example " and
// "api.example" are one rule.
std::string network_rule_id(std::string_view host);

// The rule id of a decision that makes a lasting rule (a command policy or a network policy
// amendment); none for every other decision.
std::optional<std::string> rule_id_of(
    const kestrov_ide_engine::protocol::ApprovalDecision& decision);

}  // namespace kestrov_ide::workspace::approvals
