#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/json_text.h"
#include "kernel/result.h"
#include "storage/store_error.h"

namespace kestrov_storage {

class SharedConnection;

// One row of the durable outbox (a queued prompt).
struct OutboxRow {
  std::string id;
  std::string session_id;
  std::string prompt;
  std::string status;
  std::optional<std::string> last_error;
  std::int64_t sort_order = 0;
  std::int64_t created_at_ms = 0;
  std::int64_t next_retry_at_ms = 0;
  std::int32_t attempts = 0;
  // What the app needs to send the prompt again after a restart (its own format); none
  // for rows of older versions.
  std::optional<std::string> payload;

  bool operator==(const OutboxRow&) const = default;
};

// Local marks of one session.
struct SessionMeta {
  std::string session_id;
  std::optional<std::string> custom_title;
  std::int64_t updated_at_ms = 0;
  bool pinned = false;
  bool muted = false;
  bool unread = false;

  bool operator==(const SessionMeta&) const = default;
};

// Everything desktop.db holds, read in one transaction at start.
struct StoreSnapshot {
  // Undelivered outbox rows by sort_order, then created_at_ms.
  std::vector<OutboxRow> outbox_rows;
  std::optional<std::string> state_json;
  // plugin id -> sha256 of the plugin as trusted.
  std::map<std::string, std::string> plugin_trust;
  std::map<std::string, SessionMeta> session_meta;
  // plugin id -> key -> value.
  std::map<std::string, std::map<std::string, kestrov_kernel::Json>> plugin_storage;
};

// The desktop.db store: the state copy, the durable outbox, plugin trust and storage,
// and session metadata. Copies share one connection and its lock.
class Store {
 public:
  // Creates the folder chain and the database (with every table) when missing.
  static kestrov_kernel::Result<Store, StoreError> open(const std::filesystem::path& path);

  kestrov_kernel::Result<StoreSnapshot, StoreError> load_snapshot() const;

  // Copies the state file of an older installation into the database once. False when
  // the database already holds a state, or the file is missing or not a regular file.
  kestrov_kernel::Result<bool, StoreError> import_state_json(
      const std::filesystem::path& path) const;

  kestrov_kernel::Result<void, StoreError> save_state_json(const std::string& json) const;
  kestrov_kernel::Result<void, StoreError> set_plugin_value(
      const std::string& plugin_id, const std::string& key,
      const kestrov_kernel::Json& value) const;
  // Stores the record as given, its time stamp included.
  kestrov_kernel::Result<void, StoreError> save_session_meta(const SessionMeta& meta) const;

  // Outbox writes run with full synchronisation, so a queued prompt survives a crash.
  kestrov_kernel::Result<void, StoreError> save_outbox_entry(const OutboxRow& row) const;
  kestrov_kernel::Result<void, StoreError> delete_outbox_entry(const std::string& id) const;

  // Truncates the write-ahead log; the outcome is dropped.
  void checkpoint() const;

 private:
  explicit Store(std::shared_ptr<SharedConnection> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<SharedConnection> shared_;
};

}  // namespace kestrov_storage
