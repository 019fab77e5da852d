#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/api/core_status.h"
#include "engine/chat/reply_extras.h"
#include "engine/protocol/approval_decision.h"
#include "engine/protocol/approval_requests.h"
#include "engine/records/guard_denial.h"
#include "engine/records/thread_records.h"
#include "engine/rpc/request_id.h"
#include "engine/timeline/goal_and_plan.h"
#include "engine/timeline/notice_detail.h"
#include "engine/timeline/timeline_item.h"
#include "kernel/json_text.h"

namespace kestrov_ide_engine::api {

// How a turn ended.
enum class TurnOutcome : std::uint8_t { Completed = 0, Interrupted = 1, Failed = 2 };

// The latest token use of a thread. The counts are running totals, except the last,
// which is the total of the most recent model call.
struct TokenUsageSummary {
  std::optional<std::int64_t> context_window;
  std::int64_t input_tokens = 0;
  std::int64_t cached_input_tokens = 0;
  std::int64_t output_tokens = 0;
  std::int64_t total_tokens = 0;
  std::int64_t last_total_tokens = 0;

  bool operator==(const TokenUsageSummary&) const = default;
};

// What a request of the core asks the user about. The kinds are declared outside the
// union so that they are complete where the union needs them.
struct CommandApprovalPayload {
  std::optional<std::string> command;
  std::optional<std::string> cwd;
  std::optional<protocol::NetworkApprovalContext> network;
  bool write_stdin = false;  // the command waits for input the agent wants to type
  bool operator==(const CommandApprovalPayload&) const = default;
};
struct FileChangeApprovalPayload {
  std::optional<std::string> grant_root;
  bool operator==(const FileChangeApprovalPayload&) const = default;
};
struct ElicitationPayload {
  std::string server_name;
  std::optional<std::string> tool_name;
  std::optional<std::string> message;
  bool operator==(const ElicitationPayload&) const = default;
};
struct QuestionsPayload {
  std::vector<protocol::QuestionParams> questions;
  bool operator==(const QuestionsPayload&) const = default;
};
struct PermissionsPayload {
  std::vector<std::string> read_paths;
  std::vector<std::string> write_paths;
  bool network = false;
  bool operator==(const PermissionsPayload&) const = default;
};

struct ApprovalPayload {
  using Command = CommandApprovalPayload;
  using FileChange = FileChangeApprovalPayload;
  using Elicitation = ElicitationPayload;
  using Questions = QuestionsPayload;
  using Permissions = PermissionsPayload;

  using Value = std::variant<Command, FileChange, Elicitation, Questions, Permissions>;
  Value value;

  ApprovalPayload() = default;
  template <class T>
  requires std::is_constructible_v<Value, T&&> ApprovalPayload(T&& payload)
      : value(std::forward<T>(payload)) {}
  // Defined in the .cpp: copying, moving and comparing the variant instantiate code for
  // every payload, which would otherwise be compiled again in every unit that copies one.
  ApprovalPayload(const ApprovalPayload& other);
  ApprovalPayload(ApprovalPayload&& other) noexcept;
  ApprovalPayload& operator=(const ApprovalPayload& other);
  ApprovalPayload& operator=(ApprovalPayload&& other) noexcept;
  ~ApprovalPayload();

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }

  bool operator==(const ApprovalPayload& other) const;
};

// A request of the core that waits for the user, as the timeline keeps it.
struct ApprovalRequest {
  std::string thread_id;
  std::string turn_id;  // empty when the core named none
  std::string item_id;
  std::vector<protocol::ApprovalDecision> options;  // in the order offered
  rpc::RequestId request_id;
  std::uint64_t generation = 0;  // of the connection the request came on
  std::optional<std::string> reason;
  ApprovalPayload payload;

  bool operator==(const ApprovalRequest&) const = default;
};

// The values of an engine's event channel. Every engine uses the one enumeration;
// the order of the kinds is fixed.
struct EngineEvent {
  // The local core's state changed.
  struct CoreStatus {
    api::CoreStatus status;
    bool operator==(const CoreStatus&) const = default;
  };
  struct ThreadStarted {
    records::ThreadSummary thread;
    bool operator==(const ThreadStarted&) const = default;
  };
  // The engine gave the session's thread a new id.
  struct ThreadIdChanged {
    std::string thread_id;
    std::string new_thread_id;
    bool operator==(const ThreadIdChanged&) const = default;
  };
  struct ThreadNameChanged {
    std::string thread_id;
    std::string name;
    bool operator==(const ThreadNameChanged&) const = default;
  };
  struct ThreadActivity {
    std::string thread_id;
    bool active = false;
    bool operator==(const ThreadActivity&) const = default;
  };
  struct TurnStarted {
    std::string thread_id;
    std::string turn_id;
    bool operator==(const TurnStarted&) const = default;
  };
  struct TurnCompleted {
    std::string thread_id;
    std::string turn_id;
    std::optional<std::string> error;
    TurnOutcome outcome = TurnOutcome::Completed;
    bool operator==(const TurnCompleted&) const = default;
  };
  struct ItemUpdated {
    timeline::TimelineItem item;
    std::string thread_id;
    std::string turn_id;  // empty when unknown
    std::string item_id;
    bool completed = false;
    bool operator==(const ItemUpdated&) const = default;
  };
  // More text of an agent message or a plan.
  struct TextDelta {
    std::string thread_id;
    std::string item_id;
    std::string delta;
    bool operator==(const TextDelta&) const = default;
  };
  struct ReasoningDelta {
    std::string thread_id;
    std::string item_id;
    std::string delta;  // empty when a part was only added
    std::uint64_t part_index = 0;
    bool operator==(const ReasoningDelta&) const = default;
  };
  struct CommandOutputDelta {
    std::string thread_id;
    std::string item_id;
    std::string delta;
    bool operator==(const CommandOutputDelta&) const = default;
  };
  struct FileChangesUpdated {
    std::string thread_id;
    std::string item_id;
    std::vector<timeline::FileChange> changes;
    bool operator==(const FileChangesUpdated&) const = default;
  };
  struct SignInStatus {
    std::optional<std::string> error;
    bool signed_in = false;
    bool gateway = false;  // the core's gateway sign-in, not the Chat AI client's own
    bool operator==(const SignInStatus&) const = default;
  };
  struct SignInUrl {
    std::string url;
    bool gateway = false;
    bool operator==(const SignInUrl&) const = default;
  };
  struct ApprovalRequested {
    ApprovalRequest request;
    bool operator==(const ApprovalRequested&) const = default;
  };
  // A request of the core was settled: answered here, by the core, or by its end.
  struct RequestResolved {
    std::string thread_id;
    rpc::RequestId request_id;
    std::uint64_t generation = 0;
    bool operator==(const RequestResolved&) const = default;
  };
  struct TokenUsageUpdated {
    TokenUsageSummary usage;
    std::string thread_id;
    bool operator==(const TokenUsageUpdated&) const = default;
  };
  // The Chat AI engine's details of one reply, keyed by the reply's entry.
  struct ReplyDetails {
    std::string thread_id;
    std::string entry_key;
    chat::ReplyExtras details;
    bool operator==(const ReplyDetails&) const = default;
  };
  struct GoalChanged {
    std::optional<timeline::ThreadGoal> goal;  // none when the goal was cleared
    std::string thread_id;
    bool operator==(const GoalChanged&) const = default;
  };
  struct Notice {
    std::string text;
    std::optional<std::string> thread_id;
    std::optional<timeline::NoticeDetail> detail;
    std::uint8_t level = 1;  // 0 info, 1 warning, 2 error
    bool operator==(const Notice&) const = default;
  };
  struct RemoteControlStatus {
    std::string status;
    std::optional<std::string> environment_id;
    bool operator==(const RemoteControlStatus&) const = default;
  };
  // The core's auto-reviewer refused an action of the agent.
  struct GuardDenied {
    records::GuardDenial denial;
    bool operator==(const GuardDenied&) const = default;
  };
  // A notification or request of the core without a kind of its own, passed on whole.
  struct CoreRequest {
    std::string method;
    std::optional<std::string> thread_id;
    kestrov_kernel::Json params;
    bool operator==(const CoreRequest&) const = default;
  };

  using Value =
      std::variant<CoreStatus, ThreadStarted, ThreadIdChanged, ThreadNameChanged, ThreadActivity,
                   TurnStarted, TurnCompleted, ItemUpdated, TextDelta, ReasoningDelta,
                   CommandOutputDelta, FileChangesUpdated, SignInStatus, SignInUrl,
                   ApprovalRequested, RequestResolved, TokenUsageUpdated, ReplyDetails, GoalChanged,
                   Notice, RemoteControlStatus, CoreRequest, GuardDenied>;
  Value value;

  template <class T>
  requires std::is_constructible_v<Value, T&&> EngineEvent(T&& event)
      : value(std::forward<T>(event)) {}
  // Defined in the .cpp: copying, moving and comparing the variant instantiate code for
  // every kind of event, which would otherwise be compiled again in every unit that passes
  // events on.
  EngineEvent(const EngineEvent& other);
  EngineEvent(EngineEvent&& other) noexcept;
  EngineEvent& operator=(const EngineEvent& other);
  EngineEvent& operator=(EngineEvent&& other) noexcept;
  ~EngineEvent();

  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }

  // The thread the event belongs to; none for events about the engine as a whole
  // and for notices and core requests that name no thread.
  std::optional<std::string_view> thread_id() const;

  bool operator==(const EngineEvent& other) const;
};

}  // namespace kestrov_ide_engine::api
