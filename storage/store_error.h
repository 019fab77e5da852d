#pragma once

#include <string>

namespace kestrov_storage {

// The error of every store operation: what failed (the database, a file, a JSON text)
// and the underlying message.
struct StoreError {
  enum class Kind { database, file, json };

  Kind kind;
  std::string message;

  static StoreError database(std::string message) { return {Kind::database, std::move(message)}; }
  static StoreError file(std::string message) { return {Kind::file, std::move(message)}; }
  static StoreError json(std::string message) { return {Kind::json, std::move(message)}; }

  // "SQLite error: …", "I/O error: …" or "JSON error: …".
  std::string text() const;
};

}  // namespace kestrov_storage
