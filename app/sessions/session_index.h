#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/api/engine_kind.h"
#include "kernel/process_slot.h"

namespace kestrov_kernel {
class IoRuntime;
}

// The last known session lists, kept in two small JSON files of the data folder so
// that they can be shown before any engine answers: sessions-history.json (4 lists
// of at most 2000 sessions, for the sidebar's session tree) and sessions-cache.json
// (12 lists of at most 50, for the workspace). Each list is stored under a key the
// caller chooses; the most recently changed list comes first.
namespace kestrov_ide::sessions {

using kestrov_ide_engine::api::EngineKind;

// One listed session as the workspace holds it.
struct SessionSummary {
  std::string id;
  EngineKind engine = EngineKind::Chat;
  std::string title;
  std::optional<std::string> cwd;
  std::optional<std::string> model;
  // The time of the session's last activity, kept as the engine gave it.
  std::int64_t updated_at = 0;

  bool operator==(const SessionSummary&) const = default;
};

// The stored form of a session: the engine by its name ("chat", "core", "harness").
struct Session {
  std::string id;
  std::string engine;
  std::string title;
  std::optional<std::string> cwd;
  std::optional<std::string> model;
  std::int64_t updated_at = 0;

  bool operator==(const Session&) const = default;
};

struct List {
  std::string key;
  std::vector<Session> sessions;

  bool operator==(const List&) const = default;
};

// A whole index file; lists most recently written first.
struct File {
  std::vector<List> lists;

  bool operator==(const File&) const = default;
};

// Reads an index file. A missing or unreadable file, invalid JSON (or text after
// it), a missing required member ("lists", "key", "sessions", "id", "engine") or a
// member of the wrong type gives an empty File. Unknown members are ignored.
File parse_session_records(const std::filesystem::path& path);

// The compact JSON text of an index file.
std::string session_records_json(const File& file);

// The list stored under `key` (compared byte for byte); sessions of an engine this
// build does not know are left out. Empty when there is no such list. Reads on the
// caller's thread.
std::vector<SessionSummary> read_sessions_history(std::string_view key);
std::vector<SessionSummary> read_sessions_cache(std::string_view key);

// Writes the index files on the I/O runtime, so that the caller never waits for the
// disk. Writes of one file are applied in order, one at a time (they share the
// temporary name); of several pending writes of the same key only the newest is
// applied. An unchanged list leaves the file untouched; a failed write leaves the
// previous file.
class SessionIndexWriter {
 public:
  // Writes on `runtime`, which must outlive the writer.
  explicit SessionIndexWriter(kestrov_kernel::IoRuntime& runtime);
  // Waits until everything handed over has been written.
  ~SessionIndexWriter();
  SessionIndexWriter(const SessionIndexWriter&) = delete;
  SessionIndexWriter& operator=(const SessionIndexWriter&) = delete;

  // Stores the first 2000 (history) or 50 (cache) sessions under `key` and returns
  // at once. Nothing is written without a data folder.
  void write_history(std::string_view key, std::span<const SessionSummary> sessions);
  void write_cache(std::string_view key, std::span<const SessionSummary> sessions);

  // Waits until every write handed over so far has reached its file, at most
  // `limit`; false when the writes did not finish in time.
  bool flush(std::chrono::milliseconds limit);

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// Makes `writer` the one the functions below hand to while this lives; start-up
// sets it up once the I/O runtime exists. One at a time.
class ProcessSessionIndexWriter
    : public kestrov_kernel::ProcessSlot<SessionIndexWriter>::Registration {
 public:
  explicit ProcessSessionIndexWriter(SessionIndexWriter& writer);
};

// Hand the list to the process writer and return at once; without one, the file is
// written at once on the caller's thread.
void write_sessions_history(std::string_view key, std::span<const SessionSummary> sessions);
void write_sessions_cache(std::string_view key, std::span<const SessionSummary> sessions);

// Flushes the process writer (see SessionIndexWriter::flush); true without one.
bool flush_session_index_writes(std::chrono::milliseconds limit = std::chrono::seconds(2));

}  // namespace kestrov_ide::sessions
