#include "storage/sqlite.h"

#include <sqlite3.h>

#include <limits>

namespace kestrov_storage::sqlite {

void Connection::Close::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void Statement::Finalize::operator()(sqlite3_stmt* stmt) const {
  sqlite3_finalize(stmt);
}

kestrov_kernel::Result<Connection, StoreError> Connection::open(const std::filesystem::path& path,
                                                                int flags) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
  Connection connection(raw);
  if (rc != SQLITE_OK) {
    if (raw == nullptr) return std::unexpected(StoreError::database(sqlite3_errstr(rc)));
    return std::unexpected(connection.last_error());
  }
  return connection;
}

kestrov_kernel::Result<void, StoreError> Connection::exec(const std::string& sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return {};
  StoreError error = StoreError::database(message != nullptr ? message : sqlite3_errstr(rc));
  sqlite3_free(message);
  return std::unexpected(std::move(error));
}

kestrov_kernel::Result<Statement, StoreError> Connection::prepare(std::string_view sql) {
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    return std::unexpected(StoreError::database("statement too long"));
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_.get(), sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return std::unexpected(last_error());
  }
  return Statement(db_.get(), stmt);
}

bool Connection::in_transaction() const {
  return sqlite3_get_autocommit(db_.get()) == 0;
}

StoreError Connection::last_error() const {
  return StoreError::database(sqlite3_errmsg(db_.get()));
}

void Statement::note_bind(int rc) {
  if (rc != SQLITE_OK && !bind_error_) bind_error_ = StoreError::database(sqlite3_errmsg(db_));
}

Statement& Statement::bind(int index, std::int64_t value) {
  note_bind(sqlite3_bind_int64(stmt_.get(), index, value));
  return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
  note_bind(sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                                SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind(int index, const std::optional<std::string>& text) {
  if (text) return bind(index, std::string_view(*text));
  note_bind(sqlite3_bind_null(stmt_.get(), index));
  return *this;
}

kestrov_kernel::Result<bool, StoreError> Statement::step() {
  if (bind_error_) return std::unexpected(*bind_error_);
  int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return std::unexpected(StoreError::database(sqlite3_errmsg(db_)));
}

kestrov_kernel::Result<void, StoreError> Statement::run() {
  for (;;) {
    auto stepped = step();
    if (!stepped) return std::unexpected(stepped.error());
    if (!*stepped) return {};
  }
}

std::int64_t Statement::column_int64(int column) const {
  return sqlite3_column_int64(stmt_.get(), column);
}

std::string Statement::column_text(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_.get(), column);
  if (text == nullptr) return {};
  int size = sqlite3_column_bytes(stmt_.get(), column);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::optional<std::string> Statement::column_optional_text(int column) const {
  if (sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL) return std::nullopt;
  return column_text(column);
}

void rollback_if_open(Connection& db) {
  if (db.in_transaction()) (void)db.exec("ROLLBACK");
}

}  // namespace kestrov_storage::sqlite
