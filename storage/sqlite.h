#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kernel/result.h"
#include "storage/store_error.h"

struct sqlite3;
struct sqlite3_stmt;

// A thin RAII layer over the SQLite C API: a connection, prepared statements with
// binding and stepping, and the transaction pattern the stores share. Every failure
// comes back as a database StoreError carrying SQLite's own message.
namespace kestrov_storage::sqlite {

class Statement;

class Connection {
 public:
  // Opens (and with SQLITE_OPEN_CREATE creates) the database file.
  static kestrov_kernel::Result<Connection, StoreError> open(const std::filesystem::path& path,
                                                             int flags);

  // Runs one or more statements separated by semicolons; rows are discarded.
  kestrov_kernel::Result<void, StoreError> exec(const std::string& sql);
  kestrov_kernel::Result<Statement, StoreError> prepare(std::string_view sql);

  // True between BEGIN and the end of the transaction.
  bool in_transaction() const;
  // The connection's last error as a StoreError.
  StoreError last_error() const;

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };
  explicit Connection(sqlite3* db) : db_(db) {}
  std::unique_ptr<sqlite3, Close> db_;
};

class Statement {
 public:
  // Binding errors are kept and reported by the next step, so calls can be chained.
  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, std::string_view text);
  Statement& bind(int index, const std::optional<std::string>& text);

  // One step: true when a row is ready, false when the statement is done.
  kestrov_kernel::Result<bool, StoreError> step();
  // Steps until done, for statements that return no rows.
  kestrov_kernel::Result<void, StoreError> run();

  std::int64_t column_int64(int column) const;
  // Text of a column; NULL reads as an empty text.
  std::string column_text(int column) const;
  std::optional<std::string> column_optional_text(int column) const;

 private:
  friend class Connection;
  struct Finalize {
    void operator()(sqlite3_stmt* stmt) const;
  };
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  void note_bind(int rc);

  sqlite3* db_;
  std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
  std::optional<StoreError> bind_error_;
};

// Rolls back when the connection is still inside a transaction; the outcome is dropped.
void rollback_if_open(Connection& db);

// "BEGIN DEFERRED", the body, "COMMIT". A failing body or commit rolls back (when the
// connection is still inside the transaction) and returns the first error.
template <class Body>
auto in_transaction(Connection& db, Body&& body) -> decltype(body()) {
  if (auto begun = db.exec("BEGIN DEFERRED"); !begun) return std::unexpected(begun.error());
  auto result = body();
  if (!result) {
    rollback_if_open(db);
    return result;
  }
  if (auto committed = db.exec("COMMIT"); !committed) {
    rollback_if_open(db);
    return std::unexpected(committed.error());
  }
  return result;
}

}  // namespace kestrov_storage::sqlite
