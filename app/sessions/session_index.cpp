#include "app/sessions/session_index.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include <boost/asio/post.hpp>

#include "kernel/async/io_runtime.h"
#include "kernel/fs.h"
#include "kernel/json_record.h"
#include "kernel/json_text.h"
#include "kernel/paths.h"
#include "kernel/process_slot.h"

namespace kestrov_ide::sessions {
namespace {

using kestrov_kernel::default_field;
using kestrov_kernel::Json;
using kestrov_kernel::JsonIn;
using kestrov_kernel::read_named_record;
using kestrov_kernel::required_field;

constexpr const char* HISTORY_FILE = "sessions-history.json";
constexpr const char* CACHE_FILE = "sessions-cache.json";
constexpr std::size_t HISTORY_SESSIONS = 2000;
constexpr std::size_t HISTORY_LISTS = 4;
constexpr std::size_t CACHE_SESSIONS = 50;
constexpr std::size_t CACHE_LISTS = 12;

std::optional<Session> session_from_json(Json& value) {
  Session s;
  auto read = read_named_record(
      JsonIn(value), "",
      {required_field("id", s.id), required_field("engine", s.engine),
       default_field("title", s.title), default_field("cwd", s.cwd),
       default_field("model", s.model), default_field("updated_at", s.updated_at)});
  if (!read) return std::nullopt;
  return s;
}

std::optional<List> list_from_json(Json& value) {
  List list;
  std::vector<Json> sessions;
  auto read = read_named_record(
      JsonIn(value), "", {required_field("key", list.key), required_field("sessions", sessions)});
  if (!read) return std::nullopt;
  for (Json& item : sessions) {
    auto session = session_from_json(item);
    if (!session) return std::nullopt;
    list.sessions.push_back(std::move(*session));
  }
  return list;
}

std::optional<File> file_from_text(std::string_view text) {
  auto doc = kestrov_kernel::parse_json_document(text);
  if (!doc) return std::nullopt;
  std::vector<Json> lists;
  if (!read_named_record(JsonIn(doc->value), "", {required_field("lists", lists)}))
    return std::nullopt;
  File file;
  for (Json& item : lists) {
    auto list = list_from_json(item);
    if (!list) return std::nullopt;
    file.lists.push_back(std::move(*list));
  }
  return file;
}

Session to_record(const SessionSummary& summary) {
  return Session{
      summary.id,    std::string(kestrov_ide_engine::api::engine_kind_name(summary.engine)),
      summary.title, summary.cwd,
      summary.model, summary.updated_at};
}

std::vector<SessionSummary> read_list(const char* file_name, std::string_view key) {
  auto folder = kestrov_kernel::ide_data_dir();
  if (!folder) return {};
  File file = parse_session_records(*folder / file_name);
  auto list = std::ranges::find(file.lists, key, &List::key);
  if (list == file.lists.end()) return {};
  std::vector<SessionSummary> out;
  out.reserve(list->sessions.size());
  for (Session& s : list->sessions) {
    auto engine = kestrov_ide_engine::api::parse_engine_kind(s.engine);
    if (!engine) continue;
    out.push_back({std::move(s.id), *engine, std::move(s.title), std::move(s.cwd),
                   std::move(s.model), s.updated_at});
  }
  return out;
}

// One list to store in one file.
struct Update {
  std::filesystem::path path;
  std::string key;
  std::vector<Session> sessions;
  std::size_t list_limit = 0;
};

// Puts the list at the front of the file; false when the file already holds it.
bool merge(File& file, const Update& update) {
  for (const List& list : file.lists)
    if (list.key == update.key && list.sessions == update.sessions) return false;
  std::erase_if(file.lists, [&](const List& list) { return list.key == update.key; });
  file.lists.insert(file.lists.begin(), List{update.key, update.sessions});
  if (file.lists.size() > update.list_limit) file.lists.resize(update.list_limit);
  return true;
}

// Applies the updates of one file in order with one read and at most one write.
void apply_updates(const std::filesystem::path& path, const std::vector<const Update*>& updates) {
  File file = parse_session_records(path);
  bool changed = false;
  for (const Update* update : updates) changed = merge(file, *update) || changed;
  if (!changed) return;
  // A failed write leaves the previous file; the next write tries again.
  (void)kestrov_kernel::write_file_atomic(path, session_records_json(file),
                                          {.temp_path = kestrov_kernel::json_temp_path(path)});
}

void write_batch(const std::vector<Update>& batch) {
  std::vector<const std::filesystem::path*> paths;
  for (const Update& update : batch)
    if (std::ranges::find_if(paths, [&](auto* p) { return *p == update.path; }) == paths.end())
      paths.push_back(&update.path);
  for (const std::filesystem::path* path : paths) {
    std::vector<const Update*> updates;
    for (const Update& update : batch)
      if (update.path == *path) updates.push_back(&update);
    apply_updates(*path, updates);
  }
}

// The first `max_sessions` sessions as one list of the data folder's `file_name`;
// none without a data folder.
std::optional<Update> make_update(const char* file_name, std::string_view key,
                                  std::span<const SessionSummary> sessions,
                                  std::size_t max_sessions, std::size_t list_limit) {
  auto folder = kestrov_kernel::ide_data_dir();
  if (!folder) return std::nullopt;
  Update update{*folder / file_name, std::string(key), {}, list_limit};
  std::size_t count = std::min(sessions.size(), max_sessions);
  update.sessions.reserve(count);
  for (const SessionSummary& summary : sessions.first(count))
    update.sessions.push_back(to_record(summary));
  return update;
}

std::optional<Update> history_update(std::string_view key,
                                     std::span<const SessionSummary> sessions) {
  return make_update(HISTORY_FILE, key, sessions, HISTORY_SESSIONS, HISTORY_LISTS);
}

std::optional<Update> cache_update(std::string_view key, std::span<const SessionSummary> sessions) {
  return make_update(CACHE_FILE, key, sessions, CACHE_SESSIONS, CACHE_LISTS);
}

// The writer start-up made, held in place while a write or a flush uses it.
kestrov_kernel::ProcessSlot<SessionIndexWriter> g_writer;

// Without a process writer: the list is written at once, so it is not lost.
void write_now(std::optional<Update> update) {
  if (update) apply_updates(update->path, {&*update});
}

}  // namespace

File parse_session_records(const std::filesystem::path& path) {
  auto text = kestrov_kernel::read_file(path);
  if (!text) return {};
  return file_from_text(*text).value_or(File{});
}

std::string session_records_json(const File& file) {
  Json lists = Json::array();
  for (const List& list : file.lists) {
    Json sessions = Json::array();
    for (const Session& s : list.sessions) {
      Json item = Json::object();
      item["id"] = s.id;
      item["engine"] = s.engine;
      item["title"] = s.title;
      item["cwd"] = kestrov_kernel::optional_json(s.cwd);
      item["model"] = kestrov_kernel::optional_json(s.model);
      item["updated_at"] = s.updated_at;
      sessions.push_back(std::move(item));
    }
    Json entry = Json::object();
    entry["key"] = list.key;
    entry["sessions"] = std::move(sessions);
    lists.push_back(std::move(entry));
  }
  Json root = Json::object();
  root["lists"] = std::move(lists);
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<SessionSummary> read_sessions_history(std::string_view key) {
  return read_list(HISTORY_FILE, key);
}

std::vector<SessionSummary> read_sessions_cache(std::string_view key) {
  return read_list(CACHE_FILE, key);
}

// Everything the runtime's handlers touch; a handler still queued when the writer goes
// holds it alive.
struct SessionIndexWriter::Shared : std::enable_shared_from_this<Shared> {
  explicit Shared(kestrov_kernel::IoRuntime& runtime) : executor(runtime.executor()) {}

  void submit(Update update) {
    std::lock_guard lock(mutex);
    // An older pending list of the same key is superseded.
    std::erase_if(pending,
                  [&](const Update& p) { return p.path == update.path && p.key == update.key; });
    pending.push_back(std::move(update));
    // One drain at a time, so two writes of one file never overlap on its temporary name.
    if (draining) return;
    draining = true;
    boost::asio::post(executor, [self = shared_from_this()] { self->drain(); });
  }

  void drain() {
    std::unique_lock lock(mutex);
    while (!pending.empty()) {
      std::vector<Update> batch = std::move(pending);
      pending.clear();
      lock.unlock();
      write_batch(batch);
      lock.lock();
    }
    draining = false;
    idle.notify_all();
  }

  const boost::asio::any_io_executor executor;
  std::mutex mutex;
  std::condition_variable idle;
  std::vector<Update> pending;
  // A drain is queued or running.
  bool draining = false;
};

SessionIndexWriter::SessionIndexWriter(kestrov_kernel::IoRuntime& runtime)
    : shared_(std::make_shared<Shared>(runtime)) {}

SessionIndexWriter::~SessionIndexWriter() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [&] { return !shared_->draining; });
}

void SessionIndexWriter::write_history(std::string_view key,
                                       std::span<const SessionSummary> sessions) {
  if (auto update = history_update(key, sessions)) shared_->submit(std::move(*update));
}

void SessionIndexWriter::write_cache(std::string_view key,
                                     std::span<const SessionSummary> sessions) {
  if (auto update = cache_update(key, sessions)) shared_->submit(std::move(*update));
}

bool SessionIndexWriter::flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(shared_->mutex);
  return shared_->idle.wait_for(lock, limit, [&] { return !shared_->draining; });
}

ProcessSessionIndexWriter::ProcessSessionIndexWriter(SessionIndexWriter& writer)
    : Registration(g_writer, writer) {}

void write_sessions_history(std::string_view key, std::span<const SessionSummary> sessions) {
  g_writer.with([&](SessionIndexWriter* writer) {
    if (writer) {
      writer->write_history(key, sessions);
    } else {
      write_now(history_update(key, sessions));
    }
  });
}

void write_sessions_cache(std::string_view key, std::span<const SessionSummary> sessions) {
  g_writer.with([&](SessionIndexWriter* writer) {
    if (writer) {
      writer->write_cache(key, sessions);
    } else {
      write_now(cache_update(key, sessions));
    }
  });
}

bool flush_session_index_writes(std::chrono::milliseconds limit) {
  return g_writer.with([&](SessionIndexWriter* writer) { return !writer || writer->flush(limit); });
}

}  // namespace kestrov_ide::sessions
