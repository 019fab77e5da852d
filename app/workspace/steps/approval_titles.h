#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/api/engine_event.h"

// The heading of an approval card: what the agent asks to do, in the UI language.
namespace kestrov_ide::workspace::steps {

// For a command, the most serious thing any command of the line does (delete, network
// request, push, commit, history change, package install), looking past "sudo", "env" and
// the like.
std::string approval_title(const kestrov_ide_engine::api::ApprovalPayload& payload);
// "Allow using tool {}?", or the title of an unnamed external tool.
std::string tool_approval_title(const std::optional<std::string>& tool);
// "Allow pushing branch {}?", or the title of a push without a branch.
std::string push_approval_title(const std::optional<std::string>& branch);
// Whether any command of the line reaches the network.
bool command_uses_network(std::string_view line);

}  // namespace kestrov_ide::workspace::steps
