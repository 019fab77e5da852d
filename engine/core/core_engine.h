#pragma once

#include <memory>

#include "engine/api/engine.h"
#include "engine/core/core_client.h"

namespace kestrov_ide_engine::core {

// The local core behind the engine interface: every operation goes to the shared client.
class CoreEngine final : public api::Engine {
 public:
  explicit CoreEngine(std::shared_ptr<CoreClient> client) : client_(std::move(client)) {}

  api::EngineKind kind() const override { return api::EngineKind::Core; }
  kestrov_kernel::BroadcastReceiver<api::EngineEvent> subscribe() override {
    return client_->subscribe();
  }
  Result<records::ThreadPage> list_threads(records::ThreadListRequest request) override;
  Result<records::ThreadSummary> start_thread(records::ThreadOptions options) override;
  Result<records::LoadedThread> load_thread(std::string thread_id,
                                            records::ThreadOptions options) override;
  Result<std::string> send_turn(std::string thread_id, std::vector<records::TurnInputItem> input,
                                std::optional<std::string> model, std::optional<std::string> effort,
                                bool fast) override;
  Result<void> steer_turn(std::string thread_id, std::string expected_turn_id,
                          std::vector<records::TurnInputItem> input) override;
  Result<void> interrupt_turn(std::string thread_id, std::string turn_id) override;
  void set_thread_mode(std::string_view thread_id, records::SessionMode mode) override {
    client_->set_thread_mode(thread_id, mode);
  }
  Result<void> answer_approval(records::PendingApprovalKey key,
                               protocol::ApprovalDecision decision) override;
  Result<void> rename_thread(std::string thread_id, std::string name) override;
  Result<std::vector<protocol::ModelRecord>> list_models() override;
  Result<void> write_context_window(std::optional<std::int64_t> tokens) override;
  Result<protocol::RewindResult> rewind_files(std::string thread_id, std::string turn_id,
                                              bool apply, bool include_content) override;
  Result<protocol::UnrewindResult> unrewind_files(std::string thread_id,
                                                  std::string rewind_id) override;
  Result<records::LoadedThread> rewind_conversation(std::string thread_id, std::string turn_id,
                                                    records::ThreadOptions options) override;
  Result<records::LoadedThread> fork_thread(std::string thread_id,
                                            records::ThreadOptions options) override;
  Result<void> archive_thread(std::string thread_id, bool archived) override;
  Result<void> delete_thread(std::string thread_id) override;
  Result<void> compact_thread(std::string thread_id) override;
  Result<void> start_review(std::string thread_id,
                            std::optional<std::string> instructions) override;
  Result<void> apply_live_settings(api::LiveSettings settings) override;

  const std::shared_ptr<CoreClient>& client() const { return client_; }

 private:
  std::shared_ptr<CoreClient> client_;
};

}  // namespace kestrov_ide_engine::core
