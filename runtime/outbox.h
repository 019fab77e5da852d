#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/store.h"

namespace kestrov_runtime {

enum class OutboxStatus : std::uint8_t { Pending, Failed, Delivered };

// "pending", "failed" or "delivered".
std::string_view outbox_status_text(OutboxStatus status);
// "delivered" and "failed" name their statuses; any other text reads as pending.
OutboxStatus outbox_status_from_text(std::string_view text);

// One queued prompt in memory.
struct OutboxEntry {
  std::string id;
  std::string session_id;
  std::string prompt;
  std::optional<std::string> last_error;
  std::int64_t created_at_ms = 0;
  std::int64_t next_retry_at_ms = 0;
  std::int32_t attempts = 0;
  OutboxStatus status = OutboxStatus::Pending;
  // The app's own record of the prompt, to send it again after a restart.
  std::optional<std::string> payload;

  bool operator==(const OutboxEntry&) const = default;

  // The stored row's sort_order is not kept: after a restore the list order counts.
  static OutboxEntry from_row(const kestrov_storage::OutboxRow& row);
  kestrov_storage::OutboxRow to_row(std::int64_t sort_order) const;
};

// The durable mirror of the send queue: the queued prompts of every session in queue
// order. The entries of one session need not be adjacent.
class Outbox {
 public:
  // Appends at the end and returns the entry as stored.
  const OutboxEntry& push(OutboxEntry entry);
  // Removes every entry with this id; the others keep their order.
  void remove(std::string_view id);
  // Moves the session's undelivered entry at index `from` (among that session's
  // undelivered entries) to index `to`; other sessions' entries keep their places.
  // False, changing nothing, when an index is out of range or they are equal.
  bool move_entry(std::string_view session_id, std::size_t from, std::size_t to);
  // Replaces the list by the stored rows, in their order.
  void restore(std::span<const kestrov_storage::OutboxRow> rows);

  const std::vector<OutboxEntry>& entries() const { return entries_; }

 private:
  std::vector<OutboxEntry> entries_;
};

}  // namespace kestrov_runtime
