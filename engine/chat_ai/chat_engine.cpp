#include "engine/chat_ai/chat_engine.h"

#include "engine/chat_ai/chat_client.h"

namespace kestrov_ide_engine::chat_ai {

ChatEngine::ChatEngine(std::shared_ptr<ChatClient> client)
    : api::UnavailableEngine(api::EngineKind::Chat), client_(std::move(client)) {}

kestrov_kernel::BroadcastReceiver<api::EngineEvent> ChatEngine::subscribe() {
  return client_->subscribe();
}

}  // namespace kestrov_ide_engine::chat_ai
