#include "engine/core/core_engine.h"

namespace kestrov_ide_engine::core {

// Each operation keeps the client alive in its own frame until it ends.

CoreEngine::Result<records::ThreadPage> CoreEngine::list_threads(
    records::ThreadListRequest request) {
  auto client = client_;
  co_return co_await client->list_threads(std::move(request));
}

CoreEngine::Result<records::ThreadSummary> CoreEngine::start_thread(
    records::ThreadOptions options) {
  auto client = client_;
  co_return co_await client->start_thread(std::move(options));
}

CoreEngine::Result<records::LoadedThread> CoreEngine::load_thread(std::string thread_id,
                                                                  records::ThreadOptions options) {
  auto client = client_;
  co_return co_await client->load_thread(std::move(thread_id), std::move(options));
}

CoreEngine::Result<std::string> CoreEngine::send_turn(std::string thread_id,
                                                      std::vector<records::TurnInputItem> input,
                                                      std::optional<std::string> model,
                                                      std::optional<std::string> effort,
                                                      bool fast) {
  auto client = client_;
  co_return co_await client->send_turn(std::move(thread_id), std::move(input), std::move(model),
                                       std::move(effort), fast);
}

CoreEngine::Result<void> CoreEngine::steer_turn(std::string thread_id, std::string expected_turn_id,
                                                std::vector<records::TurnInputItem> input) {
  auto client = client_;
  co_return co_await client->steer_turn(std::move(thread_id), std::move(expected_turn_id),
                                        std::move(input));
}

CoreEngine::Result<void> CoreEngine::interrupt_turn(std::string thread_id, std::string turn_id) {
  auto client = client_;
  co_return co_await client->interrupt_turn(std::move(thread_id), std::move(turn_id));
}

CoreEngine::Result<void> CoreEngine::answer_approval(records::PendingApprovalKey key,
                                                     protocol::ApprovalDecision decision) {
  auto client = client_;
  co_return co_await client->answer_approval(std::move(key), std::move(decision));
}

CoreEngine::Result<void> CoreEngine::rename_thread(std::string thread_id, std::string name) {
  auto client = client_;
  co_return co_await client->rename_thread(std::move(thread_id), std::move(name));
}

CoreEngine::Result<std::vector<protocol::ModelRecord>> CoreEngine::list_models() {
  auto client = client_;
  co_return co_await client->list_models();
}

CoreEngine::Result<void> CoreEngine::write_context_window(std::optional<std::int64_t> tokens) {
  auto client = client_;
  co_return co_await client->write_context_window(tokens);
}

CoreEngine::Result<protocol::RewindResult> CoreEngine::rewind_files(std::string thread_id,
                                                                    std::string turn_id, bool apply,
                                                                    bool include_content) {
  auto client = client_;
  co_return co_await client->rewind_files(std::move(thread_id), std::move(turn_id), apply,
                                          include_content);
}

CoreEngine::Result<protocol::UnrewindResult> CoreEngine::unrewind_files(std::string thread_id,
                                                                        std::string rewind_id) {
  auto client = client_;
  co_return co_await client->unrewind_files(std::move(thread_id), std::move(rewind_id));
}

CoreEngine::Result<records::LoadedThread> CoreEngine::rewind_conversation(
    std::string thread_id, std::string turn_id, records::ThreadOptions options) {
  auto client = client_;
  co_return co_await client->rewind_conversation(std::move(thread_id), std::move(turn_id),
                                                 std::move(options));
}

CoreEngine::Result<records::LoadedThread> CoreEngine::fork_thread(std::string thread_id,
                                                                  records::ThreadOptions options) {
  auto client = client_;
  co_return co_await client->fork_thread(std::move(thread_id), std::move(options));
}

CoreEngine::Result<void> CoreEngine::archive_thread(std::string thread_id, bool archived) {
  auto client = client_;
  co_return co_await client->archive_thread(std::move(thread_id), archived);
}

CoreEngine::Result<void> CoreEngine::delete_thread(std::string thread_id) {
  auto client = client_;
  co_return co_await client->delete_thread(std::move(thread_id));
}

CoreEngine::Result<void> CoreEngine::compact_thread(std::string thread_id) {
  auto client = client_;
  co_return co_await client->compact_thread(std::move(thread_id));
}

CoreEngine::Result<void> CoreEngine::start_review(std::string thread_id,
                                                  std::optional<std::string> instructions) {
  auto client = client_;
  co_return co_await client->start_review(std::move(thread_id), std::move(instructions));
}

CoreEngine::Result<void> CoreEngine::apply_live_settings(api::LiveSettings settings) {
  auto client = client_;
  co_return co_await client->apply_live_settings(std::move(settings));
}

}  // namespace kestrov_ide_engine::core
