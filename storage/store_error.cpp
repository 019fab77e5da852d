#include "storage/store_error.h"

#include <fmt/format.h>

namespace kestrov_storage {

std::string StoreError::text() const {
  switch (kind) {
    case Kind::database:
      return fmt::format("SQLite error: {}", message);
    case Kind::file:
      return fmt::format("I/O error: {}", message);
    case Kind::json:
      return fmt::format("JSON error: {}", message);
  }
  return message;
}

}  // namespace kestrov_storage
