#pragma once

#include <string>
#include <string_view>

// The button texts of the decisions an approval request offers, worded the same wherever a
// waiting request is shown.
namespace kestrov_ide_engine::protocol {
struct ApprovalDecision;
}

namespace kestrov_ide::workspace::entries {

// The label of one decision in the UI language. `decline_offered` tells that the same request
// also offers a plain refusal, so that cancelling reads as stopping the session.
std::string approval_decision_label(const kestrov_ide_engine::protocol::ApprovalDecision& decision,
                                    bool decline_offered);

// `text` on one line with single spaces; longer than 30 characters, its first 29 and "…".
std::string compact_command_text(std::string_view text);

}  // namespace kestrov_ide::workspace::entries
