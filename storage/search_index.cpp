#include "storage/search_index.h"

#include "storage/shared_connection.h"

namespace kestrov_storage {
namespace {

const std::string SEARCH_BATCH = R"sql(PRAGMA journal_mode = WAL;
PRAGMA synchronous = NORMAL;
PRAGMA busy_timeout = 3000;
CREATE VIRTUAL TABLE IF NOT EXISTS sessions_fts USING fts5(
  session_id UNINDEXED,
  title,
  model,
  project,
  tokenize = 'unicode61 remove_diacritics 2'
);
CREATE VIRTUAL TABLE IF NOT EXISTS messages_fts USING fts5(
  session_id UNINDEXED,
  message_idx UNINDEXED,
  title UNINDEXED,
  model UNINDEXED,
  project UNINDEXED,
  body,
  tokenize = 'unicode61 remove_diacritics 2'
);)sql";

constexpr std::string_view DELETE_SESSIONS = "DELETE FROM sessions_fts WHERE session_id = ?1";
constexpr std::string_view DELETE_MESSAGES = "DELETE FROM messages_fts WHERE session_id = ?1";

}  // namespace

kestrov_kernel::Result<SearchIndex, StoreError> SearchIndex::open(
    const std::filesystem::path& path) {
  auto shared = SharedConnection::open(path, SEARCH_BATCH);
  if (!shared) return std::unexpected(shared.error());
  return SearchIndex(std::move(*shared));
}

kestrov_kernel::Result<void, StoreError> SearchIndex::delete_session_rows(
    const std::string& session_id) const {
  SharedConnection::Guard guard(*shared_);
  sqlite::Connection& db = guard.db();
  return sqlite::in_transaction(db, [&]() -> kestrov_kernel::Result<void, StoreError> {
    for (std::string_view sql : {DELETE_SESSIONS, DELETE_MESSAGES}) {
      auto stmt = db.prepare(sql);
      if (!stmt) return std::unexpected(stmt.error());
      if (auto ran = stmt->bind(1, std::string_view(session_id)).run(); !ran) return ran;
    }
    return {};
  });
}

}  // namespace kestrov_storage
