#include "storage/shared_connection.h"

#include <sqlite3.h>

#include "kernel/fs.h"

namespace kestrov_storage {

kestrov_kernel::Result<std::shared_ptr<SharedConnection>, StoreError> SharedConnection::open(
    const std::filesystem::path& path, const std::string& batch) {
  if (path.has_parent_path()) {
    if (auto made = kestrov_kernel::create_dirs(path.parent_path()); !made)
      return std::unexpected(StoreError::file(made.error().text));
  }
  // The lock above the connection takes the place of SQLite's own mutex.
  constexpr int flags =
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
  auto db = sqlite::Connection::open(path, flags);
  if (!db) return std::unexpected(db.error());
  if (auto ran = db->exec(batch); !ran) return std::unexpected(ran.error());
  return std::make_shared<SharedConnection>(std::move(*db));
}

}  // namespace kestrov_storage
