#pragma once

#include "engine/api/engine.h"

namespace kestrov_ide_engine::api {

// An engine whose every operation fails with "{} is not available in this engine": what
// a kind gets while its client has not come (the Chat AI client before its requests exist,
// a window opened without a local core). It sends no events of its own.
class UnavailableEngine : public Engine {
 public:
  explicit UnavailableEngine(EngineKind kind) : kind_(kind) {}

  EngineKind kind() const override { return kind_; }
  kestrov_kernel::BroadcastReceiver<EngineEvent> subscribe() override;
  Result<records::ThreadPage> list_threads(records::ThreadListRequest request) override;
  Result<records::ThreadSummary> start_thread(records::ThreadOptions options) override;
  Result<records::LoadedThread> load_thread(std::string thread_id,
                                            records::ThreadOptions options) override;
  Result<std::string> send_turn(std::string thread_id, std::vector<records::TurnInputItem> input,
                                std::optional<std::string> model, std::optional<std::string> effort,
                                bool fast) override;
  Result<void> interrupt_turn(std::string thread_id, std::string turn_id) override;
  Result<void> answer_approval(records::PendingApprovalKey key,
                               protocol::ApprovalDecision decision) override;
  Result<void> rename_thread(std::string thread_id, std::string name) override;
  Result<std::vector<protocol::ModelRecord>> list_models() override;

 private:
  EngineKind kind_;
  kestrov_kernel::Broadcast<EngineEvent> events_{1};
};

}  // namespace kestrov_ide_engine::api
