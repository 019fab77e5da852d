#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

#include "engine/rpc/request_id.h"
#include "kernel/json_text.h"

namespace kestrov_ide_engine::records {

// One request of one core process: the core's request id with the generation of the
// connection it came on, so an id reused by a restarted core never matches.
struct PendingApprovalKey {
  rpc::RequestId request_id;
  std::uint64_t generation = 0;

  bool operator==(const PendingApprovalKey&) const = default;
  std::strong_ordering operator<=>(const PendingApprovalKey&) const = default;
};

// Which answer shape the core expects for a request that waits for the user.
struct PendingApprovalKind {
  struct Approval {
    bool operator==(const Approval&) const = default;
  };
  // Carries the request's `permissions` member (null when it had none).
  struct Permissions {
    kestrov_kernel::Json permissions;
    bool operator==(const Permissions&) const = default;
  };
  struct Elicitation {
    bool operator==(const Elicitation&) const = default;
  };
  struct UserInput {
    bool operator==(const UserInput&) const = default;
  };

  std::variant<Approval, Permissions, Elicitation, UserInput> value;
  bool operator==(const PendingApprovalKind&) const = default;
};

struct PendingApproval {
  std::string thread_id;
  PendingApprovalKind kind;
};

}  // namespace kestrov_ide_engine::records
