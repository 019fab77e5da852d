#include "storage/store_error.h"

#include <fmt/format.h>

namespace kestrov_storage {

std::string StoreError::text() const {
  switch (kind) {
    case Kind::Database:
      return fmt::format("SQLite error: {}", message);
    case Kind::File:
      return fmt::format("I/O error: {}", message);
    case Kind::Json:
      return fmt::format("JSON error: {}", message);
  }
  return message;
}

}  // namespace kestrov_storage
