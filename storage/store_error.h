#pragma once

#include <string>

namespace kestrov_storage {

// The error of every store operation: what failed (the database, a file, a JSON text)
// and the underlying message.
struct StoreError {
  enum class Kind { Database, File, Json };

  Kind kind;
  std::string message;

  static StoreError database(std::string message) { return {Kind::Database, std::move(message)}; }
  static StoreError file(std::string message) { return {Kind::File, std::move(message)}; }
  static StoreError json(std::string message) { return {Kind::Json, std::move(message)}; }

  // "SQLite error: …", "I/O error: …" or "JSON error: …".
  std::string text() const;
};

}  // namespace kestrov_storage
