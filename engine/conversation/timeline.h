#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "engine/api/engine_event.h"
#include "engine/chat/reply_extras.h"
#include "engine/records/pending_approval.h"
#include "engine/timeline/notice_detail.h"
#include "engine/timeline/timeline_item.h"
#include "engine/timeline/turn_record.h"

namespace kestrov_ide_engine::conversation {

// The context-window card of the context command; that command defines it, the
// timeline only keeps it.
struct ContextUsageSnapshot;

// A card that a slash command writes into the conversation.
struct LocalNote {
  std::string title;
  std::string body;
  bool finished = false;

  bool operator==(const LocalNote&) const = default;
};

// Where an approval entry stands.
struct ApprovalState {
  struct Pending {
    bool operator==(const Pending&) const = default;
  };
  struct Answered {
    protocol::ApprovalDecision decision;
    bool operator==(const Answered&) const = default;
  };
  // The engine settled the request without this client's answer, or its turn ended.
  struct Withdrawn {
    bool operator==(const Withdrawn&) const = default;
  };

  std::variant<Pending, Answered, Withdrawn> value;

  bool operator==(const ApprovalState&) const = default;
};

// An earlier version of a notice that later ones folded into.
struct NoticeVersion {
  std::string text;
  std::optional<timeline::NoticeDetail> detail;
  std::uint8_t level = 0;

  bool operator==(const NoticeVersion&) const = default;
};

// What an entry shows.
struct EntryBody {
  using Item = timeline::TimelineItem;
  struct LocalContext {
    std::shared_ptr<const ContextUsageSnapshot> snapshot;
    bool operator==(const LocalContext&) const = default;
  };
  struct Approval {
    ApprovalState state;
    api::ApprovalRequest request;
    bool operator==(const Approval&) const = default;
  };
  struct Notice {
    std::string text;
    std::vector<NoticeVersion> history;
    std::optional<timeline::NoticeDetail> detail;
    bool resolved = false;
    std::uint8_t level = 0;  // 0 info, 1 warning, 2 error
    bool operator==(const Notice&) const = default;
  };
  using Note = LocalNote;
  // The end of a turn that did not complete.
  struct TurnEnd {
    std::optional<std::string> message;
    std::uint8_t status = 0;  // 1 interrupted, 2 failed
    bool operator==(const TurnEnd&) const = default;
  };

  using Value = std::variant<Item, LocalContext, Approval, Notice, Note, TurnEnd>;
  Value value;

  EntryBody() = default;
  template <class T>
  requires std::is_constructible_v<Value, T&&> EntryBody(T&& body) : value(std::forward<T>(body)) {}

  template <class T>
  T* get_if() {
    return std::get_if<T>(&value);
  }
  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&value);
  }

  bool operator==(const EntryBody&) const = default;
};

struct TimelineEntry {
  EntryBody body;
  std::string key;
  std::optional<std::string> turn_id;  // none for entries made outside a turn
  bool settled = false;                // the entry will not change any more

  bool operator==(const TimelineEntry&) const = default;
};

// The conversation of one session as the user sees it: every entry under a unique
// key, in display order. A plain value without a lock; it lives in the session's
// state on the UI thread and takes the engines' events there.
class Timeline {
 public:
  explicit Timeline(std::string thread_id);

  // The timeline of a stored session.
  static Timeline from_turns(std::string thread_id, std::vector<timeline::TurnRecord> turns);

  const api::TokenUsageSummary& token_usage() const { return token_usage_; }
  const std::string& thread_id() const { return thread_id_; }
  const std::vector<TimelineEntry>& entries() const { return entries_; }
  const std::optional<std::string>& running_turn() const { return running_turn_; }
  const std::optional<std::string>& title() const { return title_; }
  const std::map<std::string, std::string, std::less<>>& command_words() const {
    return command_words_;
  }
  const std::map<std::string, std::uint64_t, std::less<>>& stamps() const { return stamps_; }
  const std::map<std::string, chat::ReplyExtras, std::less<>>& reply_details() const {
    return reply_details_;
  }
  std::uint64_t local_counter() const { return local_counter_; }

  // Appends an entry. A second entry under a key that is taken makes the key name
  // the newer entry; callers that must not do that check first.
  void push(TimelineEntry entry);
  void insert_at(std::size_t position, TimelineEntry entry);
  TimelineEntry* entry_mut(std::string_view key);
  const TimelineEntry* entry(std::string_view key) const;
  void remove(std::string_view key);
  // Moves an entry and its side values to a new key (the engine echoed a local message).
  void rekey(std::string_view old_key, std::string_view new_key);

  // Applies an engine event; true when the timeline changed.
  bool apply_event(const api::EngineEvent& event);
  // Records the user's answer on an approval entry; false when there is none.
  bool resolve_approval(const records::PendingApprovalKey& approval,
                        protocol::ApprovalDecision decision);

  std::string push_local_message(std::string text, std::vector<std::string> attachments);
  std::string push_local_command_message(std::string_view command, std::string text,
                                         std::vector<std::string> attachments);
  // Shows a prompt sent or queued elsewhere unless it is already shown; true when
  // an entry was pushed.
  bool push_queued_message(std::optional<std::string_view> key,
                           std::optional<std::string_view> turn_id, std::string_view text,
                           const std::vector<std::string>& attachments,
                           std::optional<std::string_view> command);
  std::string push_local_notice(std::uint8_t level, std::string text);

 private:
  std::string next_local_key(std::string_view prefix);
  std::optional<std::size_t> position_of(std::string_view key) const;
  std::optional<std::size_t> open_answer(const std::optional<std::string>& turn_id) const;
  void place_before_open_answer(TimelineEntry entry);

  bool apply_turn_completed(const api::EngineEvent::TurnCompleted& event);
  bool apply_item_updated(const api::EngineEvent::ItemUpdated& event);
  bool apply_text_delta(const api::EngineEvent::TextDelta& event);
  bool apply_reasoning_delta(const api::EngineEvent::ReasoningDelta& event);
  bool apply_command_output(const api::EngineEvent::CommandOutputDelta& event);
  bool apply_file_changes(const api::EngineEvent::FileChangesUpdated& event);
  bool apply_approval_requested(const api::EngineEvent::ApprovalRequested& event);
  bool apply_request_resolved(const api::EngineEvent::RequestResolved& event);
  bool apply_notice(const api::EngineEvent::Notice& event);
  std::optional<std::string> echoed_local_message(const timeline::TimelineItem::User& item) const;

  api::TokenUsageSummary token_usage_;
  std::string thread_id_;
  std::vector<TimelineEntry> entries_;
  std::optional<std::string> running_turn_;
  std::optional<std::string> title_;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
  std::map<std::string, std::string, std::less<>> command_words_;
  std::map<std::string, std::uint64_t, std::less<>> stamps_;
  std::map<std::string, chat::ReplyExtras, std::less<>> reply_details_;
  std::uint64_t local_counter_ = 0;
};

// The key of an approval entry: "approval:{generation}:{request id}".
std::string approval_key(std::uint64_t generation, const rpc::RequestId& request_id);

// The text shown when sending a message failed with `error`.
std::string send_error_text(std::string_view error);

}  // namespace kestrov_ide_engine::conversation
