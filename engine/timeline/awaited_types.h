#pragma once
// TEMPORARY stand-ins for types other helpers are writing; removed once theirs land.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kernel/json_text.h"

namespace kestrov_ide_engine::rpc {
using RequestId = std::variant<std::int64_t, std::string>;
}

namespace kestrov_ide_engine::core {
enum class ItemStatus : std::uint8_t { InProgress = 0, Completed = 1, Failed = 2, Declined = 3, Unknown = 4 };
struct WireCommandAction {
  struct Read { std::string command, name, path; bool operator==(const Read&) const = default; };
  struct Other { bool operator==(const Other&) const = default; };
  std::variant<Read, Other> value;
  bool operator==(const WireCommandAction&) const = default;
};
struct PatchChangeKind {
  struct Add { bool operator==(const Add&) const = default; };
  struct Delete { bool operator==(const Delete&) const = default; };
  struct Update { std::optional<std::string> move_path; bool operator==(const Update&) const = default; };
  struct Unknown { bool operator==(const Unknown&) const = default; };
  std::variant<Add, Delete, Update, Unknown> value;
  bool operator==(const PatchChangeKind&) const = default;
};
struct PlanStep { std::string step; std::uint8_t status = 0; bool operator==(const PlanStep&) const = default; };
struct ApprovalDecision {
  struct Accept { bool operator==(const Accept&) const = default; };
  struct Decline { bool operator==(const Decline&) const = default; };
  std::variant<Accept, Decline> value;
  bool operator==(const ApprovalDecision&) const = default;
};
struct QuestionParams { std::string id; bool operator==(const QuestionParams&) const = default; };
}  // namespace kestrov_ide_engine::core

namespace kestrov_ide_engine::core {
struct NetworkApprovalContext { std::optional<std::string> host; bool operator==(const NetworkApprovalContext&) const = default; };
struct ThreadSummary { std::string id; std::string title; bool operator==(const ThreadSummary&) const = default; };
struct ThreadGoal { std::string objective; bool operator==(const ThreadGoal&) const = default; };
}  // namespace kestrov_ide_engine::core
