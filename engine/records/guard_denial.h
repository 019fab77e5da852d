#pragma once

#include <optional>
#include <string>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::records {

// An action of the agent that the core's auto-reviewer refused. `event` is the review in the
// form the core takes back when the user lets the action run once after all.
struct GuardDenial {
  std::string thread_id;
  std::string turn_id;  // empty when the core named none
  std::string review_id;
  std::string action_summary;  // one line naming the action; may be empty
  std::optional<std::string> rationale;
  std::optional<std::string> risk_level;
  kestrov_kernel::Json event;

  bool operator==(const GuardDenial&) const = default;
};

}  // namespace kestrov_ide_engine::records
