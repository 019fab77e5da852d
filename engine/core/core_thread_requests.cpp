// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>

#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/core/core_log.h"
#include "engine/protocol/thread_list_paging.h"
#include "engine/rpc/rpc_engine_error.h"

namespace kestrov_ide_engine::core {

using engine::EngineError;
using kestrov_kernel::Json;
namespace log = kestrov_kernel::log;
using namespace boost::asio::experimental::awaitable_operators;

namespace {

constexpr std::size_t TURNS_PAGE = 30;

EngineError decode_error(std::string_view method, std::string message) {
  return rpc::rpc_error_into_engine_error(
      rpc::RpcError::bad_answer(std::string(method), std::move(message)));
}

Json turns_page_params() {
  return Json{{"limit", TURNS_PAGE}, {"sortDirection", "desc"}, {"itemsView", "full"}};
}

Json thread_id_params(const std::string& thread_id) {
  return Json{{"threadId", thread_id}};
}

// The folder a thread is recorded with: its own, else the one it was asked for.
std::optional<std::string> folder_of(const Json& thread, const ThreadOptions& options) {
  auto cwd = optional_text(thread, "cwd");
  if (cwd && !cwd->empty()) return cwd;
  return options.cwd;
}

}  // namespace

CoreClient::Result<ThreadPage> CoreClient::list_threads(ThreadListRequest request) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  auto answer = co_await typed_request(connection->first, "thread/list",
                                      protocol::thread_list_params(request));
  if (!answer) co_return std::unexpected(answer.error());
  auto data = required_member(*answer, "data");
  if (!data) co_return std::unexpected(decode_error("thread/list", data.error()));
  if (!data->is_array())
    co_return std::unexpected(decode_error("thread/list", "invalid type for `data`"));
  ThreadPage page;
  for (const Json& thread : *data) {
    auto parent = thread.is_object() ? thread.find("parentThreadId") : thread.end();
    if (thread.is_object() && parent != thread.end() && !parent->is_null()) continue;
    auto summary = clone_thread_record(thread, std::nullopt);
    if (!summary) co_return std::unexpected(decode_error("thread/list", summary.error()));
    page.threads.push_back(std::move(*summary));
  }
  page.next_cursor = optional_text(*answer, "nextCursor");
  co_return page;
}

CoreClient::Result<ThreadSummary> CoreClient::start_thread(ThreadOptions options) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  Json params = write_sandbox_approval_params(options);
  params["dynamicTools"] =
      options_.dynamic_tool_specs ? options_.dynamic_tool_specs() : Json::array();
  auto answer = co_await typed_request(connection->first, "thread/start", std::move(params));
  // Only a core that refused the request is asked again without the tools: after a time-out
  // or a lost connection the first thread may exist already.
  if (!answer && answer.error().is<EngineError::Core>()) {
    log::warn(CORE_LOG_TARGET, "thread/start with the app's tools failed, starting without: {}",
              answer.error().text());
    answer = co_await typed_request(connection->first, "thread/start",
                                    write_sandbox_approval_params(options));
  }
  if (!answer) co_return std::unexpected(answer.error());
  auto thread = required_member(*answer, "thread");
  if (!thread) co_return std::unexpected(decode_error("thread/start", thread.error()));
  std::string model = optional_text(*answer, "model").value_or("");
  auto summary = clone_thread_record(*thread, model);
  if (!summary) co_return std::unexpected(decode_error("thread/start", summary.error()));
  remember_thread(summary->id, connection->second, options.sandbox, model,
                  folder_of(*thread, options));
  co_return std::move(*summary);
}

void CoreClient::resume_in_background(ConnectionPair connection, std::string thread_id,
                                      ThreadOptions options, ThreadLock::Guard guard) {
  auto self = shared_from_this();
  boost::asio::co_spawn(
      executor_,
      [self, connection = std::move(connection), thread_id = std::move(thread_id),
       options = std::move(options),
       guard = std::move(guard)]() mutable -> boost::asio::awaitable<void> {
        Json params = write_sandbox_approval_params(options);
        params["threadId"] = thread_id;
        params["excludeTurns"] = true;
        auto answer =
            co_await self->typed_request(connection.first, "thread/resume", std::move(params));
        std::string failure;
        if (!answer) {
          failure = answer.error().text();
        } else if (auto thread = required_member(*answer, "thread"); !thread) {
          failure = decode_error("thread/resume", thread.error()).text();
        } else {
          std::optional<ConnectionPair> current;
          {
            std::lock_guard lock(self->connection_mutex_);
            current = self->connection_;
          }
          if (current && current->second == connection.second) {
            self->remember_thread(thread_id, connection.second, options.sandbox,
                                  optional_text(*answer, "model").value_or(""),
                                  folder_of(*thread, options));
          }
        }
        if (!failure.empty()) {
          log::info(CORE_LOG_TARGET, "loading {} behind its timeline: {}", thread_id, failure);
        }
        guard = ThreadLock::Guard();
      },
      boost::asio::detached);
}

CoreClient::Result<LoadedThread> CoreClient::load_thread(std::string thread_id,
                                                         ThreadOptions options) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  const Connection& rpc = connection->first;

  Json read_params = {{"threadId", thread_id}, {"includeTurns", false}};
  Json turns_params = {{"threadId", thread_id}};
  Json page_params = turns_page_params();
  for (auto& [key, value] : page_params.items()) turns_params[key] = value;
  auto [read, turns] = co_await (typed_request(rpc, "thread/read", std::move(read_params)) &&
                                 typed_request(rpc, "thread/turns/list", std::move(turns_params)));
  if (read && turns) {
    auto thread = required_member(*read, "thread");
    auto page = required_member(*turns, "data");
    if (thread && page && page->is_array()) {
      auto loaded = loaded_thread_from(*thread, optional_text(*thread, "model"), std::nullopt,
                                       std::nullopt, *page);
      if (!loaded) co_return std::unexpected(decode_error("thread/read", loaded.error()));
      if (auto guard = thread_lock(thread_id).try_lock()) {
        resume_in_background(*connection, thread_id, options, std::move(*guard));
      }
      co_return std::move(*loaded);
    }
    if (!thread) co_return std::unexpected(decode_error("thread/read", thread.error()));
  }

  Json resume_params = write_sandbox_approval_params(options);
  resume_params["threadId"] = thread_id;
  resume_params["initialTurnsPage"] = turns_page_params();
  auto resumed = co_await typed_request(rpc, "thread/resume", std::move(resume_params));
  if (resumed) {
    auto thread = required_member(*resumed, "thread");
    if (!thread) co_return std::unexpected(decode_error("thread/resume", thread.error()));
    std::optional<Json> page;
    if (auto initial = resumed->find("initialTurnsPage");
        initial != resumed->end() && initial->is_object()) {
      auto data = initial->find("data");
      page = data != initial->end() ? *data : Json::array();
    }
    std::string model = optional_text(*resumed, "model").value_or("");
    auto loaded = loaded_thread_from(*thread, model, optional_text(*resumed, "reasoningEffort"),
                                     optional_text(*resumed, "serviceTier"), page);
    if (!loaded) co_return std::unexpected(decode_error("thread/resume", loaded.error()));
    remember_thread(thread_id, connection->second, options.sandbox, model,
                    folder_of(*thread, options));
    co_return std::move(*loaded);
  }
  if (!resumed.error().is<EngineError::Core>() ||
      resumed.error().text().find("already has an active writer") == std::string::npos) {
    co_return std::unexpected(resumed.error());
  }
  Json full_params = {{"threadId", thread_id}, {"includeTurns", true}};
  auto full = co_await typed_request(rpc, "thread/read", std::move(full_params));
  if (!full) co_return std::unexpected(full.error());
  auto thread = required_member(*full, "thread");
  if (!thread) co_return std::unexpected(decode_error("thread/read", thread.error()));
  auto loaded = loaded_thread_from(*thread, optional_text(*thread, "model"), std::nullopt,
                                   std::nullopt, std::nullopt);
  if (!loaded) co_return std::unexpected(decode_error("thread/read", loaded.error()));
  if (loaded->turns.size() > TURNS_PAGE) {
    loaded->turns.erase(loaded->turns.begin(),
                        loaded->turns.end() - static_cast<std::ptrdiff_t>(TURNS_PAGE));
  }
  co_return std::move(*loaded);
}

CoreClient::Result<protocol::RewindResult> CoreClient::rewind_files(std::string thread_id,
                                                                    std::string turn_id, bool apply,
                                                                    bool include_content) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  // The flags go only when set: a core that reads a missing flag as false behaves the same.
  Json params = {{"threadId", thread_id}, {"beforeTurnId", turn_id}};
  if (!apply) params["dryRun"] = true;
  if (include_content) params["includeContent"] = true;
  auto answer = co_await typed_request(connection->first, "thread/files/rewind", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return protocol::read_rewind_result(*answer);
}

CoreClient::Result<protocol::UnrewindResult> CoreClient::undo_file_rewind(std::string thread_id,
                                                                          std::string rewind_id) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  Json params = protocol::unrewind_params(thread_id, rewind_id);
  auto answer =
      co_await typed_request(connection->first, "thread/files/unrewind", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return protocol::read_unrewind_result(*answer);
}

CoreClient::Result<LoadedThread> CoreClient::rewind_conversation(std::string thread_id,
                                                                 std::string turn_id,
                                                                 ThreadOptions options) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  Json params = protocol::fork_before_turn_params(thread_id, turn_id);
  auto answer = co_await typed_request(connection->first, "thread/fork", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return co_await load_after_fork(*connection, *answer, std::move(options));
}

CoreClient::Result<LoadedThread> CoreClient::fork_thread(std::string thread_id,
                                                         ThreadOptions options) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  Json params = thread_id_params(thread_id);
  if (options.cwd) params["cwd"] = *options.cwd;
  auto answer = co_await typed_request(connection->first, "thread/fork", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return co_await load_after_fork(*connection, *answer, std::move(options));
}

CoreClient::Result<LoadedThread> CoreClient::load_after_fork(const ConnectionPair&,
                                                             const Json& fork_answer,
                                                             ThreadOptions options) {
  auto forked = protocol::read_forked_thread_id(fork_answer);
  if (!forked) co_return std::unexpected(EngineError::core("no thread in the fork"));
  co_return co_await load_thread(std::move(*forked), std::move(options));
}

CoreClient::Result<void> CoreClient::archive_thread(std::string thread_id, bool archived) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  auto answer =
      co_await typed_request(connection->first, archived ? "thread/archive" : "thread/unarchive",
                             thread_id_params(thread_id));
  if (!answer) co_return std::unexpected(answer.error());
  co_return std::expected<void, EngineError>();
}

CoreClient::Result<void> CoreClient::delete_thread(std::string thread_id) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  auto answer =
      co_await typed_request(connection->first, "thread/delete", thread_id_params(thread_id));
  if (!answer) co_return std::unexpected(answer.error());
  co_return std::expected<void, EngineError>();
}

CoreClient::Result<void> CoreClient::start_review(std::string thread_id,
                                                  std::optional<std::string> instructions) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(EngineError::message(connection.error()));
  auto attached = co_await attach_thread(*connection, thread_id);
  if (!attached) co_return std::unexpected(attached.error());
  std::string text = instructions ? trimmed_text(*instructions) : std::string();
  Json target = text.empty() ? Json{{"type", "uncommittedChanges"}}
                             : Json{{"type", "custom"}, {"instructions", text}};
  Json params = {{"threadId", thread_id}, {"target", std::move(target)}, {"delivery", "inline"}};
  auto answer = co_await typed_request(connection->first, "review/start", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  if (auto turn = required_member(*answer, "turn"); !turn) {
    co_return std::unexpected(decode_error("review/start", turn.error()));
  }
  co_return std::expected<void, EngineError>();
}

}  // namespace kestrov_ide_engine::core
