#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/chat/reply_extras.h"
#include "engine/timeline/notice_detail.h"
#include "engine/timeline/timeline_item.h"

namespace kestrov_ide_engine::timeline {

// Turn statuses of a stored turn.
inline constexpr std::uint8_t TURN_COMPLETED = 0;
inline constexpr std::uint8_t TURN_INTERRUPTED = 1;
inline constexpr std::uint8_t TURN_FAILED = 2;
inline constexpr std::uint8_t TURN_OPEN = 255;  // the turn has no end yet

// Why a stored turn failed.
struct TurnError {
  std::string message;
  std::optional<NoticeDetail> detail;

  bool operator==(const TurnError&) const = default;
};

// One stored turn, with its items already mapped.
struct TurnRecord {
  std::optional<std::uint64_t> started_at;  // whole seconds since 1970
  std::optional<std::uint64_t> completed_at;
  std::string id;
  std::vector<std::pair<std::string, TimelineItem>> items;               // (item id, item)
  std::vector<std::pair<std::string, chat::ReplyExtras>> reply_details;  // (entry key, details)
  std::optional<TurnError> error;
  std::uint8_t status = TURN_COMPLETED;

  // A turn of the Roverar's session store, its items already converted: the outcome
  // "failed" or "interrupted" gives that status, any other outcome completed; the stored
  // error text becomes the error's message.
  static TurnRecord from_stored_turn(std::string id, std::string_view outcome,
                                     std::optional<std::string> error,
                                     std::vector<std::pair<std::string, TimelineItem>> items,
                                     std::optional<std::uint64_t> started_at,
                                     std::optional<std::uint64_t> completed_at);

  bool operator==(const TurnRecord&) const = default;
};

}  // namespace kestrov_ide_engine::timeline
