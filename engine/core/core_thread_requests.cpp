// g++ 12 reports a mismatched delete for the coroutine frames of this file, which Asio
// allocates and frees with its own matching operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include "engine/api/rpc_engine_error.h"
#include "engine/core/core_answers.h"
#include "engine/core/core_client.h"
#include "engine/core/core_log.h"
#include "engine/core/on_strand.h"
#include "engine/mapping/loaded_thread.h"
#include "engine/mapping/thread_list_paging.h"
#include "kernel/async/race.h"
#include "kernel/async/task.h"

namespace kestrov_ide_engine::core {

using api::EngineError;
using kestrov_kernel::Json;
namespace log = kestrov_kernel::log;

namespace {

constexpr std::size_t TURNS_PAGE = 30;

Json turns_page_params() {
  return Json{{"limit", TURNS_PAGE}, {"sortDirection", "desc"}, {"itemsView", "full"}};
}

Json thread_id_params(const std::string& thread_id) {
  return Json{{"threadId", thread_id}};
}

// The folder a thread is recorded with: its own, else the one it was asked for.
std::optional<std::string> folder_of(const protocol::Thread& thread,
                                     const records::ThreadOptions& options) {
  if (!thread.cwd.empty()) return thread.cwd;
  return options.cwd;
}

// A read thread in the form of a resume answer: the thread's own model and effort, no service
// tier, and the page of turns when one was read beside it.
protocol::ThreadResumeResponse read_as_resume(protocol::Thread thread,
                                              std::optional<protocol::TurnsPage> page) {
  protocol::ThreadResumeResponse answer;
  answer.model = thread.model.value_or("");
  answer.reasoning_effort = thread.reasoning_effort;
  answer.thread = std::move(thread);
  answer.initial_turns_page = std::move(page);
  return answer;
}

}  // namespace

CoreClient::Result<records::ThreadPage> CoreClient::list_threads(
    records::ThreadListRequest request) {
  auto answer = co_await this->request("thread/list", mapping::thread_list_params(request));
  if (!answer) co_return std::unexpected(answer.error());
  auto reply = decode_answer<protocol::ThreadListResponse>("thread/list", std::move(*answer));
  if (!reply) co_return std::unexpected(reply.error());
  co_return mapping::thread_list_page(*reply);
}

CoreClient::Result<records::ThreadSummary> CoreClient::start_thread(
    records::ThreadOptions options) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  Json params = records::write_sandbox_approval_params(options);
  params["dynamicTools"] =
      options_.dynamic_tool_specs ? options_.dynamic_tool_specs() : Json::array();
  auto answer = co_await typed_request(connection->first, "thread/start", std::move(params));
  // Only a core that refused the request is asked again without the tools: after a time-out
  // or a lost connection the first thread may exist already.
  if (!answer && answer.error().is<EngineError::Core>()) {
    log::warn(CORE_LOG_TARGET, "thread/start with the app's tools failed, starting without: {}",
              answer.error().text());
    answer = co_await typed_request(connection->first, "thread/start",
                                    records::write_sandbox_approval_params(options));
  }
  if (!answer) co_return std::unexpected(answer.error());
  auto started = decode_answer<protocol::ThreadStartResponse>("thread/start", std::move(*answer));
  if (!started) co_return std::unexpected(started.error());
  co_await on_strand(strand_, [&] {
    book_.remember(started->thread.id, connection->second, options.sandbox, started->model,
                   folder_of(started->thread, options));
  });
  co_return mapping::clone_thread_record(started->thread, started->model);
}

void CoreClient::resume_in_background(ConnectionPair connection, std::string thread_id,
                                      records::ThreadOptions options, ThreadLock::Guard guard) {
  auto self = shared_from_this();
  // Finishes on its own: the thread's lock is released when the answer came or the core went.
  // Runs on the strand, where it records what the core took.
  kestrov_kernel::spawn(
      strand_,
      [self, connection = std::move(connection), thread_id = std::move(thread_id),
       options = std::move(options),
       guard = std::move(guard)]() mutable -> boost::asio::awaitable<void> {
        Json params = records::write_sandbox_approval_params(options);
        params["threadId"] = thread_id;
        params["excludeTurns"] = true;
        auto answer =
            co_await self->typed_request(connection.first, "thread/resume", std::move(params));
        std::string failure;
        std::expected<protocol::ThreadResumeResponse, EngineError> resumed =
            answer
                ? decode_answer<protocol::ThreadResumeResponse>("thread/resume", std::move(*answer))
                : std::unexpected(answer.error());
        if (!resumed) {
          failure = resumed.error().text();
        } else {
          std::optional<ConnectionPair> current = self->supervisor_.current();
          if (current && current->second == connection.second) {
            self->book_.remember(thread_id, connection.second, options.sandbox, resumed->model,
                                 folder_of(resumed->thread, options));
          }
        }
        if (!failure.empty()) {
          log::info(CORE_LOG_TARGET, "loading {} behind its timeline: {}", thread_id, failure);
        }
        guard = ThreadLock::Guard();
      })
      .detach();
}

CoreClient::Result<records::LoadedThread> CoreClient::load_thread(std::string thread_id,
                                                                  records::ThreadOptions options) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  const Connection& rpc = connection->first;

  Json read_params = {{"threadId", thread_id}, {"includeTurns", false}};
  Json turns_params = {{"threadId", thread_id}};
  Json page_params = turns_page_params();
  for (auto& [key, value] : page_params.items()) turns_params[key] = value;
  auto [read, turns] = co_await kestrov_kernel::both(
      typed_request(rpc, "thread/read", std::move(read_params)),
      typed_request(rpc, "thread/turns/list", std::move(turns_params)));
  // Either answer failing, or not reading, sends the load on to a resume.
  if (read && turns) {
    auto thread = decode_answer<protocol::ThreadReadResponse>("thread/read", std::move(*read));
    auto page = decode_answer<protocol::TurnsPage>("thread/turns/list", std::move(*turns));
    if (thread && page) {
      records::LoadedThread loaded = mapping::loaded_thread_from_resume(
          read_as_resume(std::move(thread->thread), std::move(*page)));
      auto guard = co_await on_strand(strand_, [&] { return book_.lock_of(thread_id).try_lock(); });
      if (guard) resume_in_background(*connection, thread_id, options, std::move(*guard));
      co_return loaded;
    }
  }

  Json resume_params = records::write_sandbox_approval_params(options);
  resume_params["threadId"] = thread_id;
  resume_params["initialTurnsPage"] = turns_page_params();
  auto resumed = co_await typed_request(rpc, "thread/resume", std::move(resume_params));
  if (resumed) {
    auto answer =
        decode_answer<protocol::ThreadResumeResponse>("thread/resume", std::move(*resumed));
    if (!answer) co_return std::unexpected(answer.error());
    co_await on_strand(strand_, [&] {
      book_.remember(thread_id, connection->second, options.sandbox, answer->model,
                     folder_of(answer->thread, options));
    });
    co_return mapping::loaded_thread_from_resume(std::move(*answer));
  }
  if (!resumed.error().is<EngineError::Core>() ||
      resumed.error().text().find("already has an active writer") == std::string::npos) {
    co_return std::unexpected(resumed.error());
  }
  Json full_params = {{"threadId", thread_id}, {"includeTurns", true}};
  auto full = co_await typed_request(rpc, "thread/read", std::move(full_params));
  if (!full) co_return std::unexpected(full.error());
  auto read_answer = decode_answer<protocol::ThreadReadResponse>("thread/read", std::move(*full));
  if (!read_answer) co_return std::unexpected(read_answer.error());
  protocol::Thread& thread = read_answer->thread;
  if (thread.turns.size() > TURNS_PAGE) {
    thread.turns.erase(thread.turns.begin(),
                       thread.turns.end() - static_cast<std::ptrdiff_t>(TURNS_PAGE));
  }
  co_return mapping::loaded_thread_from_resume(read_as_resume(std::move(thread), std::nullopt));
}

CoreClient::Result<protocol::RewindResult> CoreClient::rewind_files(std::string thread_id,
                                                                    std::string turn_id, bool apply,
                                                                    bool include_content) {
  Json params = protocol::rewind_params(thread_id, turn_id, !apply, include_content);
  auto answer = co_await request("thread/files/rewind", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return protocol::read_rewind_result(*answer);
}

CoreClient::Result<protocol::UnrewindResult> CoreClient::unrewind_files(std::string thread_id,
                                                                        std::string rewind_id) {
  Json params = protocol::unrewind_params(thread_id, rewind_id);
  auto answer = co_await request("thread/files/unrewind", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return protocol::read_unrewind_result(*answer);
}

CoreClient::Result<records::LoadedThread> CoreClient::rewind_conversation(
    std::string thread_id, std::string turn_id, records::ThreadOptions options) {
  Json params = protocol::fork_before_turn_params(thread_id, turn_id);
  auto answer = co_await request("thread/fork", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return co_await load_after_fork(*answer, std::move(options));
}

CoreClient::Result<records::LoadedThread> CoreClient::fork_thread(std::string thread_id,
                                                                  records::ThreadOptions options) {
  Json params = thread_id_params(thread_id);
  if (options.cwd) params["cwd"] = *options.cwd;
  auto answer = co_await request("thread/fork", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  co_return co_await load_after_fork(*answer, std::move(options));
}

CoreClient::Result<records::LoadedThread> CoreClient::load_after_fork(
    const Json& fork_answer, records::ThreadOptions options) {
  auto forked = protocol::read_forked_thread_id(fork_answer);
  if (!forked) co_return std::unexpected(EngineError::core("no thread in the fork"));
  co_return co_await load_thread(std::move(*forked), std::move(options));
}

CoreClient::Result<void> CoreClient::archive_thread(std::string thread_id, bool archived) {
  auto answer = co_await request(archived ? "thread/archive" : "thread/unarchive",
                                 thread_id_params(thread_id));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<void> CoreClient::delete_thread(std::string thread_id) {
  auto answer = co_await request("thread/delete", thread_id_params(thread_id));
  if (!answer) co_return std::unexpected(answer.error());
  co_return ok();
}

CoreClient::Result<void> CoreClient::start_review(std::string thread_id,
                                                  std::optional<std::string> instructions) {
  auto connection = co_await this->connection();
  if (!connection) co_return std::unexpected(std::move(connection.error()));
  auto attached = co_await attach_thread(*connection, thread_id);
  if (!attached) co_return std::unexpected(attached.error());
  std::string text = instructions ? trimmed_text(*instructions) : std::string();
  Json target = text.empty() ? Json{{"type", "uncommittedChanges"}}
                             : Json{{"type", "custom"}, {"instructions", text}};
  Json params = {{"threadId", thread_id}, {"target", std::move(target)}, {"delivery", "inline"}};
  auto answer = co_await typed_request(connection->first, "review/start", std::move(params));
  if (!answer) co_return std::unexpected(answer.error());
  if (auto turn = required_member("review/start", *answer, "turn"); !turn) {
    co_return std::unexpected(std::move(turn.error()));
  }
  co_return ok();
}

}  // namespace kestrov_ide_engine::core
