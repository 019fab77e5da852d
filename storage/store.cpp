#include "storage/store.h"

#include <algorithm>
#include <limits>

#include "kernel/fs.h"
#include "kernel/text.h"
#include "kernel/time.h"
#include "storage/shared_connection.h"

namespace kestrov_storage {
namespace {

using kestrov_kernel::Json;
using Guard = SharedConnection::Guard;

// Run at every open; each statement leaves an existing database as it is.
const std::string DESKTOP_BATCH = R"sql(PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
PRAGMA busy_timeout = 5000;
PRAGMA foreign_keys = ON;
PRAGMA temp_store = MEMORY;
CREATE TABLE IF NOT EXISTS kv_settings (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL,
  updated_at_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS durable_outbox (
  id TEXT PRIMARY KEY,
  session_id TEXT NOT NULL,
  prompt TEXT NOT NULL,
  status TEXT NOT NULL,
  attempts INTEGER NOT NULL DEFAULT 0,
  last_error TEXT,
  sort_order INTEGER NOT NULL DEFAULT 0,
  created_at_ms INTEGER NOT NULL,
  next_retry_at_ms INTEGER NOT NULL DEFAULT 0,
  payload TEXT
);
CREATE INDEX IF NOT EXISTS idx_durable_outbox_session
  ON durable_outbox (session_id, sort_order ASC, created_at_ms ASC);
CREATE TABLE IF NOT EXISTS plugin_trust (
  plugin_id TEXT PRIMARY KEY,
  sha256 TEXT NOT NULL,
  trusted_at_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS plugin_storage (
  plugin_id TEXT NOT NULL,
  key TEXT NOT NULL,
  value_json TEXT NOT NULL,
  updated_at_ms INTEGER NOT NULL,
  PRIMARY KEY (plugin_id, key)
);
CREATE TABLE IF NOT EXISTS session_meta (
  session_id TEXT PRIMARY KEY,
  pinned INTEGER NOT NULL DEFAULT 0,
  muted INTEGER NOT NULL DEFAULT 0,
  unread INTEGER NOT NULL DEFAULT 0,
  custom_title TEXT,
  updated_at_ms INTEGER NOT NULL
);)sql";

constexpr std::string_view SELECT_STATE = "SELECT value FROM kv_settings WHERE key = 'state_json'";
constexpr std::string_view SAVE_STATE =
    "INSERT OR REPLACE INTO kv_settings (key, value, updated_at_ms) VALUES ('state_json', ?1, ?2)";
constexpr std::string_view SELECT_OUTBOX =
    "SELECT id, session_id, prompt, status, attempts, last_error, sort_order, created_at_ms, "
    "next_retry_at_ms, payload FROM durable_outbox WHERE status != 'delivered' "
    "ORDER BY sort_order ASC, created_at_ms ASC";
constexpr std::string_view SELECT_TRUST = "SELECT plugin_id, sha256 FROM plugin_trust";
constexpr std::string_view SELECT_SESSION_META =
    "SELECT session_id, pinned, muted, unread, custom_title, updated_at_ms FROM session_meta";
constexpr std::string_view SELECT_PLUGIN_STORAGE =
    "SELECT plugin_id, key, value_json FROM plugin_storage";
constexpr std::string_view SAVE_PLUGIN_VALUE =
    "INSERT OR REPLACE INTO plugin_storage (plugin_id, key, value_json, updated_at_ms) "
    "VALUES (?1, ?2, ?3, ?4)";
constexpr std::string_view SAVE_SESSION_META =
    "INSERT OR REPLACE INTO session_meta (session_id, pinned, muted, unread, custom_title, "
    "updated_at_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr std::string_view SAVE_OUTBOX =
    "INSERT OR REPLACE INTO durable_outbox (id, session_id, prompt, status, attempts, "
    "last_error, sort_order, created_at_ms, next_retry_at_ms, payload) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
// Databases made before the payload column get it once.
constexpr std::string_view PROBE_OUTBOX_PAYLOAD = "SELECT payload FROM durable_outbox LIMIT 0";
const std::string ADD_OUTBOX_PAYLOAD = "ALTER TABLE durable_outbox ADD COLUMN payload TEXT";
constexpr std::string_view DELETE_OUTBOX = "DELETE FROM durable_outbox WHERE id = ?1";

using Status = kestrov_kernel::Result<void, StoreError>;

// Runs a query and hands each row to `on_row`.
template <class OnRow>
Status for_each_row(sqlite::Connection& db, std::string_view sql, OnRow&& on_row) {
  auto stmt = db.prepare(sql);
  if (!stmt) return std::unexpected(stmt.error());
  for (;;) {
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return {};
    on_row(*stmt);
  }
}

kestrov_kernel::Result<std::optional<std::string>, StoreError> read_state_json(
    sqlite::Connection& db) {
  std::optional<std::string> value;
  auto read = for_each_row(db, SELECT_STATE, [&](sqlite::Statement& row) {
    if (!value) value = row.column_text(0);
  });
  if (!read) return std::unexpected(read.error());
  return value;
}

std::int32_t clamp_to_i32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

Status read_snapshot(sqlite::Connection& db, StoreSnapshot& out) {
  auto state = read_state_json(db);
  if (!state) return std::unexpected(state.error());
  out.state_json = std::move(*state);

  auto outbox = for_each_row(db, SELECT_OUTBOX, [&](sqlite::Statement& row) {
    out.outbox_rows.push_back(OutboxRow{
        .id = row.column_text(0),
        .session_id = row.column_text(1),
        .prompt = row.column_text(2),
        .status = row.column_text(3),
        .last_error = row.column_optional_text(5),
        .sort_order = row.column_int64(6),
        .created_at_ms = row.column_int64(7),
        .next_retry_at_ms = row.column_int64(8),
        .attempts = clamp_to_i32(row.column_int64(4)),
        .payload = row.column_optional_text(9),
    });
  });
  if (!outbox) return outbox;

  auto trust = for_each_row(db, SELECT_TRUST, [&](sqlite::Statement& row) {
    out.plugin_trust.insert_or_assign(row.column_text(0), row.column_text(1));
  });
  if (!trust) return trust;

  auto meta = for_each_row(db, SELECT_SESSION_META, [&](sqlite::Statement& row) {
    SessionMeta record{
        .session_id = row.column_text(0),
        .custom_title = row.column_optional_text(4),
        .updated_at_ms = row.column_int64(5),
        .pinned = row.column_int64(1) != 0,
        .muted = row.column_int64(2) != 0,
        .unread = row.column_int64(3) != 0,
    };
    std::string key = record.session_id;
    out.session_meta.insert_or_assign(std::move(key), std::move(record));
  });
  if (!meta) return meta;

  return for_each_row(db, SELECT_PLUGIN_STORAGE, [&](sqlite::Statement& row) {
    // A value that no longer parses is left out; the plugin's other values stay.
    Json value = Json::parse(row.column_text(2), nullptr, false);
    if (value.is_discarded()) return;
    out.plugin_storage[row.column_text(0)].insert_or_assign(row.column_text(1), std::move(value));
  });
}

// Raises synchronisation for one outbox write, runs it and lowers it again whatever
// happened; a failure while lowering is ignored, the next outbox write raises it anyway.
template <class Write>
Status with_full_sync(sqlite::Connection& db, Write&& write) {
  if (auto raised = db.exec("PRAGMA synchronous = FULL;"); !raised) return raised;
  Status result = write();
  (void)db.exec("PRAGMA synchronous = NORMAL;");
  return result;
}

}  // namespace

kestrov_kernel::Result<Store, StoreError> Store::open(const std::filesystem::path& path) {
  auto shared = SharedConnection::open(path, DESKTOP_BATCH);
  if (!shared) return std::unexpected(shared.error());
  {
    Guard guard(**shared);
    if (!guard.db().prepare(PROBE_OUTBOX_PAYLOAD)) {
      if (auto added = guard.db().exec(ADD_OUTBOX_PAYLOAD); !added)
        return std::unexpected(added.error());
    }
  }
  return Store(std::move(*shared));
}

kestrov_kernel::Result<StoreSnapshot, StoreError> Store::load_snapshot() const {
  Guard guard(*shared_);
  StoreSnapshot snapshot;
  auto read =
      sqlite::in_transaction(guard.db(), [&] { return read_snapshot(guard.db(), snapshot); });
  if (!read) return std::unexpected(read.error());
  return snapshot;
}

kestrov_kernel::Result<bool, StoreError> Store::import_state_json(
    const std::filesystem::path& path) const {
  Guard guard(*shared_);
  auto existing = read_state_json(guard.db());
  if (!existing) return std::unexpected(existing.error());
  if (*existing) return false;

  std::error_code ec;
  auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::is_regular_file(status)) return false;

  auto text = kestrov_kernel::read_file(path);
  if (!text) return std::unexpected(StoreError::file(text.error().text));
  if (kestrov_kernel::first_invalid_utf8(*text))
    return std::unexpected(
        StoreError::file(path.string() + ": stream did not contain valid UTF-8"));
  // The text is stored as it stands; parsing only checks that it is JSON.
  if (auto parsed = kestrov_kernel::parse_json_document(*text); !parsed)
    return std::unexpected(StoreError::json(parsed.error().text));

  auto written = sqlite::in_transaction(guard.db(), [&]() -> Status {
    auto stmt = guard.db().prepare(SAVE_STATE);
    if (!stmt) return std::unexpected(stmt.error());
    return stmt->bind(1, std::string_view(*text)).bind(2, kestrov_kernel::now_ms()).run();
  });
  if (!written) return std::unexpected(written.error());
  return true;
}

kestrov_kernel::Result<void, StoreError> Store::save_state_json(const std::string& json) const {
  Guard guard(*shared_);
  auto stmt = guard.db().prepare(SAVE_STATE);
  if (!stmt) return std::unexpected(stmt.error());
  return stmt->bind(1, std::string_view(json)).bind(2, kestrov_kernel::now_ms()).run();
}

kestrov_kernel::Result<void, StoreError> Store::set_plugin_value(const std::string& plugin_id,
                                                                 const std::string& key,
                                                                 const Json& value) const {
  std::string value_json;
  try {
    value_json = value.dump();
  } catch (const Json::exception& e) {
    // Strings that are not valid UTF-8 cannot be written as JSON.
    return std::unexpected(StoreError::json(e.what()));
  }
  Guard guard(*shared_);
  auto stmt = guard.db().prepare(SAVE_PLUGIN_VALUE);
  if (!stmt) return std::unexpected(stmt.error());
  return stmt->bind(1, std::string_view(plugin_id))
      .bind(2, std::string_view(key))
      .bind(3, std::string_view(value_json))
      .bind(4, kestrov_kernel::now_ms())
      .run();
}

kestrov_kernel::Result<void, StoreError> Store::save_session_meta(const SessionMeta& meta) const {
  Guard guard(*shared_);
  auto stmt = guard.db().prepare(SAVE_SESSION_META);
  if (!stmt) return std::unexpected(stmt.error());
  return stmt->bind(1, std::string_view(meta.session_id))
      .bind(2, std::int64_t{meta.pinned})
      .bind(3, std::int64_t{meta.muted})
      .bind(4, std::int64_t{meta.unread})
      .bind(5, meta.custom_title)
      .bind(6, meta.updated_at_ms)
      .run();
}

kestrov_kernel::Result<void, StoreError> Store::save_outbox_entry(const OutboxRow& row) const {
  Guard guard(*shared_);
  sqlite::Connection& db = guard.db();
  return with_full_sync(db, [&] {
    return sqlite::in_transaction(db, [&]() -> Status {
      auto stmt = db.prepare(SAVE_OUTBOX);
      if (!stmt) return std::unexpected(stmt.error());
      return stmt->bind(1, std::string_view(row.id))
          .bind(2, std::string_view(row.session_id))
          .bind(3, std::string_view(row.prompt))
          .bind(4, std::string_view(row.status))
          .bind(5, std::int64_t{row.attempts})
          .bind(6, row.last_error)
          .bind(7, row.sort_order)
          .bind(8, row.created_at_ms)
          .bind(9, row.next_retry_at_ms)
          .bind(10, row.payload)
          .run();
    });
  });
}

kestrov_kernel::Result<void, StoreError> Store::delete_outbox_entry(const std::string& id) const {
  Guard guard(*shared_);
  sqlite::Connection& db = guard.db();
  return with_full_sync(db, [&]() -> Status {
    auto stmt = db.prepare(DELETE_OUTBOX);
    if (!stmt) return std::unexpected(stmt.error());
    return stmt->bind(1, std::string_view(id)).run();
  });
}

void Store::checkpoint() const {
  Guard guard(*shared_);
  if (guard.poisoned()) return;
  (void)guard.db().exec("PRAGMA wal_checkpoint(TRUNCATE);");
}

}  // namespace kestrov_storage
