#include "runtime/outbox.h"

#include <algorithm>

namespace kestrov_runtime {

std::string_view outbox_status_text(OutboxStatus status) {
  switch (status) {
    case OutboxStatus::Failed:
      return "failed";
    case OutboxStatus::Delivered:
      return "delivered";
    case OutboxStatus::Pending:
      break;
  }
  return "pending";
}

OutboxStatus outbox_status_from_text(std::string_view text) {
  if (text == "delivered") return OutboxStatus::Delivered;
  if (text == "failed") return OutboxStatus::Failed;
  return OutboxStatus::Pending;
}

OutboxEntry OutboxEntry::from_row(const kestrov_storage::OutboxRow& row) {
  return OutboxEntry{
      .id = row.id,
      .session_id = row.session_id,
      .prompt = row.prompt,
      .last_error = row.last_error,
      .created_at_ms = row.created_at_ms,
      .next_retry_at_ms = row.next_retry_at_ms,
      .attempts = row.attempts,
      .status = outbox_status_from_text(row.status),
      .payload = row.payload,
  };
}

kestrov_storage::OutboxRow OutboxEntry::to_row(std::int64_t sort_order) const {
  return kestrov_storage::OutboxRow{
      .id = id,
      .session_id = session_id,
      .prompt = prompt,
      .status = std::string(outbox_status_text(status)),
      .last_error = last_error,
      .sort_order = sort_order,
      .created_at_ms = created_at_ms,
      .next_retry_at_ms = next_retry_at_ms,
      .attempts = attempts,
      .payload = payload,
  };
}

const OutboxEntry& Outbox::push(OutboxEntry entry) {
  entries_.push_back(std::move(entry));
  return entries_.back();
}

void Outbox::remove(std::string_view id) {
  std::erase_if(entries_, [&](const OutboxEntry& entry) { return entry.id == id; });
}

bool Outbox::move_entry(std::string_view session_id, std::size_t from, std::size_t to) {
  auto counts = [&](const OutboxEntry& entry) {
    return entry.session_id == session_id && entry.status != OutboxStatus::Delivered;
  };
  // Position in the list of the session's n-th counted entry, or the end.
  auto nth = [&](std::size_t n) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (counts(entries_[i]) && n-- == 0) return i;
    return entries_.size();
  };
  std::size_t k = static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), counts));
  if (from >= k || to >= k || from == to) return false;

  std::size_t taken_at = nth(from);
  OutboxEntry taken = std::move(entries_[taken_at]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(taken_at));
  std::size_t insert_at = nth(to);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(taken));
  return true;
}

void Outbox::restore(std::span<const kestrov_storage::OutboxRow> rows) {
  entries_.clear();
  entries_.reserve(rows.size());
  for (const auto& row : rows) entries_.push_back(OutboxEntry::from_row(row));
}

}  // namespace kestrov_runtime
