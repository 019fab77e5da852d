#include "engine/api/unavailable_engine.h"

namespace kestrov_ide_engine::api {

namespace {

template <class T>
Engine::Result<T> not_available(std::string_view operation) {
  co_return std::unexpected(EngineError::not_available(operation));
}

}  // namespace

kestrov_kernel::BroadcastReceiver<EngineEvent> UnavailableEngine::subscribe() {
  return events_.subscribe();
}

Engine::Result<records::ThreadPage> UnavailableEngine::list_threads(records::ThreadListRequest) {
  return not_available<records::ThreadPage>("session list");
}

Engine::Result<records::ThreadSummary> UnavailableEngine::start_thread(records::ThreadOptions) {
  return not_available<records::ThreadSummary>("new session");
}

Engine::Result<records::LoadedThread> UnavailableEngine::load_thread(std::string,
                                                                     records::ThreadOptions) {
  return not_available<records::LoadedThread>("session load");
}

Engine::Result<std::string> UnavailableEngine::send_turn(std::string,
                                                         std::vector<records::TurnInputItem>,
                                                         std::optional<std::string>,
                                                         std::optional<std::string>, bool) {
  return not_available<std::string>("send");
}

Engine::Result<void> UnavailableEngine::interrupt_turn(std::string, std::string) {
  return not_available<void>("stop");
}

Engine::Result<void> UnavailableEngine::answer_approval(records::PendingApprovalKey,
                                                        protocol::ApprovalDecision) {
  return not_available<void>("approval");
}

Engine::Result<void> UnavailableEngine::rename_thread(std::string, std::string) {
  return not_available<void>("rename");
}

Engine::Result<std::vector<protocol::ModelRecord>> UnavailableEngine::list_models() {
  return not_available<std::vector<protocol::ModelRecord>>("model list");
}

}  // namespace kestrov_ide_engine::api
