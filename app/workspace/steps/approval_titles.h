#pragma once

#include <string>
#include <string_view>

#include "engine/api/engine_event.h"

// The heading of an approval card: what the agent asks to do, in the UI language.
namespace kestrov_ide::workspace::steps {

std::string approval_title(const kestrov_ide_engine::api::ApprovalPayload& payload);
// Whether any command of the line reaches the network.
bool command_uses_network(std::string_view line);

}  // namespace kestrov_ide::workspace::steps
