#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/records/session_mode.h"

// What an approval card says besides its heading: the code line, the facts the user needs
// to decide, the mode line, and which answer is the default.
namespace kestrov_ide::workspace::entries {

// Appends "Read access to: {path}" per path, in order.
void push_read_access_lines(std::vector<std::string>& lines, std::span<const std::string> paths);
// Appends "Write access to: {path}" per path, in order.
void push_write_access_lines(std::vector<std::string>& lines, std::span<const std::string> paths);
// The write-access line of `path`, or nothing.
std::vector<std::string> write_access_lines(const std::optional<std::string>& path);
// The network-access line of `host`, or nothing.
std::vector<std::string> network_access_lines(const std::optional<std::string>& host);

struct ApprovalFacts {
  std::optional<std::string> code;   // shown in monospace under the heading
  std::vector<std::string> details;  // the agent's reason first
  bool network = false;              // the request reaches the network

  bool operator==(const ApprovalFacts&) const = default;
};
// The facts of a request; `project_folder` hides a folder line that names the project.
ApprovalFacts approval_facts(const kestrov_ide_engine::api::ApprovalRequest& request,
                             std::optional<std::string_view> project_folder);

// The line that tells why the core asks, in the session's mode.
std::string approval_mode_line(bool network, kestrov_ide_engine::records::SessionMode mode);

// Whether answering with `decision` lets the agent go on.
bool decision_allows(const kestrov_ide_engine::protocol::ApprovalDecision& decision);
// The first allowing option: the answer Enter would give. None when all refuse.
std::optional<std::size_t> default_answer(
    std::span<const kestrov_ide_engine::protocol::ApprovalDecision> options);
// Whether the options hold a plain refusal, which makes a Cancel read as stopping the session.
bool offers_decline(std::span<const kestrov_ide_engine::protocol::ApprovalDecision> options);

}  // namespace kestrov_ide::workspace::entries
